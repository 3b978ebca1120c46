/*
 * Passes the command line on; the result becomes the exit status.
 */
#include "app/Commands.h"

int main(int argc, char** argv) {
  return ludo::app::Main(argc, argv);
}
