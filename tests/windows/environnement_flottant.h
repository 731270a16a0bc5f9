// The floating-point settings that a host process may have chosen before it
// calls the library: x87 control word and SSE control register.
#pragma once

#include <cstdint>
#include <vector>

struct EnvironnementFlottant {
  std::uint16_t x87 = 0x037F;
  std::uint32_t sse = 0x1F80;
  const char* nom = "";

  static EnvironnementFlottant Courant() {
    EnvironnementFlottant e;
#if defined(__i386__) || defined(__x86_64__)
    __asm__ volatile("fnstcw %0" : "=m"(e.x87));
#if defined(__SSE__)
    __asm__ volatile("stmxcsr %0" : "=m"(e.sse));
#endif
#endif
    return e;
  }

  void Pose() const {
#if defined(__i386__) || defined(__x86_64__)
    __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(x87) : "memory");
#if defined(__SSE__)
    const std::uint32_t sansDrapeaux = sse & ~0x3Fu;
    __asm__ volatile("ldmxcsr %0" : : "m"(sansDrapeaux) : "memory");
#endif
#endif
  }

  // Control bits only: the exception flags are status, not settings.
  bool operator==(const EnvironnementFlottant& autre) const {
    return x87 == autre.x87 && (sse & ~0x3Fu) == (autre.sse & ~0x3Fu);
  }

  // Settings met in Windows host processes, and harsher ones.
  static std::vector<EnvironnementFlottant> DesHotes() {
    return {
        {0x027F, 0x1F80, "53-bit precision"},
        {0x1332, 0x1900, "exceptions unmasked"},
        {0x0E7F, 0xFFC0, "53-bit precision, truncation, flush to zero"},
        {0x087F, 0x5F80, "24-bit precision, rounding up"},
    };
  }
};
