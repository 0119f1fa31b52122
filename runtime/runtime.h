// Run-time support: the cleanup chain, the one end routine every way out of
// the program goes through, the run-time error report, and the program's
// dynamic memory with its fixed budget.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kestrel {

// A cleanup step runs once at program end. A module registers its step by
// remembering the current ExitProc and putting its own step there; when its
// step runs it first puts the remembered step back, so the steps run in
// reverse order of registration.
// Written by each module that registers a step and by the step itself when it
// runs; read by the end routine.
using CleanupStep = void (*)();
extern CleanupStep ExitProc;

// Ends the program: runs the cleanup chain, flushes the console and exits
// with `status`.
[[noreturn]] void EndProgram(int status);

// The run-time error report: runs the cleanup chain, then writes
// "Runtime error NNN at PLACE." on the console and exits with `code`.
[[noreturn]] void RunError(int code, const std::string& place);

// The text of the report line, without the line end; control bytes of
// `place` (a file name may hold them) escaped.
std::string RunErrorText(int code, const std::string& place);

// Dynamic memory of the program. Every block is charged against a fixed budget;
// a request that does not fit ends the program with run-time error 203.
inline constexpr std::uint32_t HeapBudget = 600000;
void* HeapAlloc(std::size_t bytes);
void HeapFree(void* block, std::size_t bytes);
// Bytes still free for HeapAlloc (the sum of all free blocks).
std::uint32_t FreeMemory();

// Leaves the process with `status`, the last step of every program end. It
// stands in a file of its own: the test programs link their own in its place,
// one that throws, so that they live on after the program has ended.
[[noreturn]] void LeaveProcess(int status);

}  // namespace kestrel
