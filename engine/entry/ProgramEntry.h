#pragma once
// Where a program built on the engine starts. The program defines ProgramMain once, with the body
// a `main` would have; the platform's entry calls it:
//
// - an executable (the desktop game): `main` (ExecutableEntry.cpp);
// - a shared library (libmain.so, what the phone's activity loads): `SDL_main`, the function
//   SDL's Android activity looks up in the library and calls on its own thread, with argv[0]
//   "app_process" and no other arguments. Before the program runs, it hands the activity's Java
//   virtual machine and the activity itself to the Java interface (LibraryEntry.cpp).
//
// These sources are not part of the engine library: a program links the one entry it needs, so
// that the library's other users (tests, benchmarks) keep their own `main`.

// The program's body; its result is the exit status. In the global namespace, as `main` is, so
// that names in the body are looked up as they would be in a `main`.
int ProgramMain(int argc, char** argv);
