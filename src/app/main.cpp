/*
 * Hands the command line to RunApp and returns its exit code.
 */
#include "app/run_app.h"

int main(int argc, char** argv) {
  return echopet::RunApp(argc, argv);
}
