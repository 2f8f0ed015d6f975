// Times what llvmpipe's LLVM does per drawing-state variant, on the thread that does it:
// each module made (fs*: fragment, draw_llvm_vs*: vertex, setup*: triangle setup), then
// for a module actually compiled its IR building and optimising time and its machine code
// generation. A variant found in Mesa's disk cache shows its "create" line only.
// Preloaded into the game:
//   gcc -O2 -shared -fPIC -Wl,--version-script=bench/flows/llvm_timer.map
//       -o /tmp/llvm_timer.so bench/flows/llvm_timer.c -ldl
//   LLVM_TIMER_OUT=/tmp/llvm.txt LD_PRELOAD=/tmp/llvm_timer.so echopet ...
// Lines: monotonic ms, thread id, what, module, ms figures.
// With LLVM_TIMER_IR set to a folder, each module compiled is also written there before
// optimising, as <thread id>_<module>.ll: two threads' modules of one look should match.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

typedef void* Ref;

static double NowMs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static FILE* Out(void) {
  static FILE* out;
  if (!out) {
    const char* path = getenv("LLVM_TIMER_OUT");
    out = fopen(path ? path : "/tmp/llvm_timer.txt", "w");
    if (out) setvbuf(out, NULL, _IOLBF, 0);
  }
  return out ? out : stderr;
}

static void* Next(const char* name) {
  return dlvsym(RTLD_NEXT, name, "LLVM_15");
}

static __thread double moduleStart;
static __thread char moduleName[64];

Ref LLVMModuleCreateWithNameInContext(const char* name, Ref context) {
  static Ref (*next)(const char*, Ref);
  if (!next) next = Next("LLVMModuleCreateWithNameInContext");
  moduleStart = NowMs();
  snprintf(moduleName, sizeof moduleName, "%s", name);
  fprintf(Out(), "%.3f %ld create %s\n", moduleStart, syscall(SYS_gettid), name);
  return next(name, context);
}

static void WriteModule(Ref module) {
  const char* folder = getenv("LLVM_TIMER_IR");
  if (!folder) return;
  static char* (*print)(Ref);
  static void (*dispose)(char*);
  if (!print) print = (char* (*)(Ref))Next("LLVMPrintModuleToString");
  if (!dispose) dispose = (void (*)(char*))Next("LLVMDisposeMessage");
  if (!print || !dispose) return;
  char path[512];
  snprintf(path, sizeof path, "%s/%ld_%s.ll", folder, syscall(SYS_gettid), moduleName);
  FILE* file = fopen(path, "w");
  if (!file) return;
  char* text = print(module);
  fputs(text, file);
  dispose(text);
  fclose(file);
}

Ref LLVMRunPasses(Ref module, const char* passes, Ref machine, Ref options) {
  static Ref (*next)(Ref, const char*, Ref, Ref);
  if (!next) next = Next("LLVMRunPasses");
  WriteModule(module);
  const double start = NowMs();
  Ref result = next(module, passes, machine, options);
  const double end = NowMs();
  fprintf(Out(), "%.3f %ld optimise %s ir_built_in %.2f took %.2f\n", end, syscall(SYS_gettid),
          moduleName, start - moduleStart, end - start);
  return result;
}

Ref LLVMGetPointerToGlobal(Ref engine, Ref global) {
  static Ref (*next)(Ref, Ref);
  if (!next) next = Next("LLVMGetPointerToGlobal");
  const double start = NowMs();
  Ref result = next(engine, global);
  const double end = NowMs();
  // The first lookup of a module makes its machine code; later ones cost nothing.
  if (end - start > 0.5)
    fprintf(Out(), "%.3f %ld codegen %s since_create %.2f took %.2f\n", end,
            syscall(SYS_gettid), moduleName, start - moduleStart, end - start);
  return result;
}
