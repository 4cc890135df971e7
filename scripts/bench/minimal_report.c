/* The floor the program is measured against: what any program must do to
 * give the same transcript. It reads input.txt in 128-byte blocks, writes
 * the report's bytes at once and reads one key byte. The bytes come from
 * report.h, made by scripts/bench from the checked-in transcript. */
#include <fcntl.h>
#include <unistd.h>

#include "report.h"

int main(void) {
  char block[128];
  const int fd = open("input.txt", O_RDONLY);
  if (fd < 0) return 2;
  while (read(fd, block, sizeof block) > 0) {
  }
  if (write(1, REPORT, sizeof REPORT) != (ssize_t)sizeof REPORT) return 101;
  char key;
  if (read(0, &key, 1) < 0) return 1;
  return 0;
}
