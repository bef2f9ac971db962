#pragma once

namespace frontend {

// In sanitizer builds: keeps the GL driver's libraries in memory to the end so that a leak report can
// name them, and the report leaves out what Mesa, LLVM, the window system and D-Bus keep for the life
// of the process (ours still fails the run). Does nothing in other builds.
void prepare_leak_reports();

}  // namespace frontend
