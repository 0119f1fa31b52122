// Cleanup chain, end routine, run-time error report and the heap budget.
#include "runtime/runtime.h"

#include <cstdio>
#include <new>

#include "runtime/console.h"

namespace kestrel {

CleanupStep ExitProc = nullptr;

namespace {

std::uint32_t heap_used = 0;

void RunCleanupChain() {
  // Each step hands the chain back itself; a step that forgets to do so must
  // not make the loop run it again.
  while (ExitProc != nullptr) {
    CleanupStep step = ExitProc;
    ExitProc = nullptr;
    step();
  }
}

[[noreturn]] void Leave(int status) {
  ConsoleFlush();
  LeaveProcess(status);
}

}  // namespace

void EndProgram(int status) {
  RunCleanupChain();
  Leave(status);
}

std::string RunErrorText(int code, const std::string& place) {
  char number[8];
  std::snprintf(number, sizeof number, "%03d", code % 1000);
  return "Runtime error " + std::string(number) + " at " + ControlsEscaped(place) + ".";
}

void RunError(int code, const std::string& place) {
  RunCleanupChain();
  ConsoleWriteLine(RunErrorText(code, place));
  Leave(code);
}

void* HeapAlloc(std::size_t bytes) {
  if (bytes > HeapBudget - heap_used) RunError(203, "HeapAlloc (heap overflow)");
  void* block = ::operator new(bytes == 0 ? 1 : bytes);
  heap_used += static_cast<std::uint32_t>(bytes);
  return block;
}

void HeapFree(void* block, std::size_t bytes) {
  if (block == nullptr) return;
  ::operator delete(block);
  heap_used -= static_cast<std::uint32_t>(bytes);
}

std::uint32_t FreeMemory() {
  return HeapBudget - heap_used;
}

}  // namespace kestrel
