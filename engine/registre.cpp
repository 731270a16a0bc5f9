/*
 * Keeps a process-wide table from integer handles to shared controllers, guarded by one mutex:
 * Enregistre issues the next counter value, Trouve hands out a shared copy of the entry, and
 * Retire erases it.
 */
#include "engine/registre.h"

#include <mutex>
#include <unordered_map>

namespace nebbix {

namespace {

struct Table {
  std::mutex verrou;
  std::unordered_map<Handle, std::shared_ptr<const TControleurFlou>> controleurs;
  Handle dernier = 0;
};

Table& LaTable() {
  static Table* table = new Table;  // never destroyed: callers may close handles at exit
  return *table;
}

}  // namespace

Handle Enregistre(std::shared_ptr<const TControleurFlou> controleur) {
  Table& t = LaTable();
  const std::lock_guard<std::mutex> garde(t.verrou);
  // Pre-increment makes 1 the first handle, so 0 is never issued and stays free to mean no
  // controller.
  const Handle h = ++t.dernier;
  t.controleurs.emplace(h, std::move(controleur));
  return h;
}

std::shared_ptr<const TControleurFlou> Trouve(Handle handle) {
  Table& t = LaTable();
  const std::lock_guard<std::mutex> garde(t.verrou);
  const auto it = t.controleurs.find(handle);
  return it == t.controleurs.end() ? nullptr : it->second;
}

bool Retire(Handle handle) {
  // Declared before garde, so it is destroyed after garde unlocks; a last release of the
  // controller then runs with the mutex free.
  std::shared_ptr<const TControleurFlou> retire;  // released outside the lock
  Table& t = LaTable();
  const std::lock_guard<std::mutex> garde(t.verrou);
  const auto it = t.controleurs.find(handle);
  if (it == t.controleurs.end()) return false;
  retire = std::move(it->second);
  t.controleurs.erase(it);
  return true;
}

}  // namespace nebbix
