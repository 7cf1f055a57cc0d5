// A process for the process tests to find, raise and end: it waits until it is ended (at most a
// minute, so nothing is left behind when a test fails).
#include <windows.h>

int main() {
  Sleep(60000);
  return 0;
}
