// The floating-point environment of one exported call.
//
// The caller's process may have set the x87 unit to 53-bit precision (the
// default of 64-bit Windows and of many Windows hosts), another rounding, or
// unmasked exceptions, and the same for SSE. Every export runs under a
// GardeFlottante: extended precision, round to nearest, all exceptions masked
// for the call, and the caller's environment (control and status) given back
// on the way out.
#pragma once

#include <cstdint>
#include <limits>

namespace nebbix {

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 80-bit format");

#if defined(__GNUC__) && (defined(__i386__) || defined(__x86_64__))

class GardeFlottante {
 public:
  GardeFlottante() noexcept {
    // fnstenv also masks every x87 exception; the control word then fixes the rest.
    __asm__ volatile("fnstenv %0" : "=m"(x87Appelant_) : : "memory");
    static constexpr std::uint16_t Etendu64PlusProche = 0x037F;  // all masked, 64-bit precision, to nearest
    __asm__ volatile("fldcw %0" : : "m"(Etendu64PlusProche) : "memory");
#if defined(__SSE__)
    __asm__ volatile("stmxcsr %0" : "=m"(sseAppelant_) : : "memory");
    static constexpr std::uint32_t SseParDefaut = 0x1F80;  // all masked, to nearest, no flush to zero
    __asm__ volatile("ldmxcsr %0" : : "m"(SseParDefaut) : "memory");
#endif
  }

  ~GardeFlottante() {
#if defined(__SSE__)
    __asm__ volatile("ldmxcsr %0" : : "m"(sseAppelant_) : "memory");
#endif
    __asm__ volatile("fldenv %0" : : "m"(x87Appelant_) : "memory");
  }

  GardeFlottante(const GardeFlottante&) = delete;
  GardeFlottante& operator=(const GardeFlottante&) = delete;

 private:
  struct EnvironnementX87 {
    std::uint8_t octets[28];  // fnstenv image, 32-bit protected mode layout
  };
  EnvironnementX87 x87Appelant_{};
#if defined(__SSE__)
  std::uint32_t sseAppelant_ = 0;
#endif
};

#else

class GardeFlottante {};

#endif

}  // namespace nebbix
