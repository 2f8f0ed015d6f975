// ThreadSanitizer's defaults for every program of the tsan build (tools/build.sh tsan): stop
// at the first report, and leave out what is wholly inside a system library. TSAN_OPTIONS
// set by hand still wins (halt_on_error=0 to see every report of a run).
//
// Left out, with the reason:
// - swrast_dri.so: Mesa's software rasterizer frees a drawing fence on the game thread
//   after its own rasterizer threads signalled it. Both accesses are Mesa's pthread calls
//   on memory Mesa allocated; what orders them is Mesa's atomic reference count, which
//   the sanitizer cannot see in code it did not instrument.

extern "C" const char* __tsan_default_options() {
  return "halt_on_error=1 second_deadlock_stack=1";
}

extern "C" const char* __tsan_default_suppressions() {
  return "race:swrast_dri.so\n";
}
