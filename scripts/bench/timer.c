/* Times whole commands, run in turns so that drift of the machine touches
 * all of them alike: prints the median wall time and the peak resident set
 * of each.
 *   timer RUNS DIR -- COMMAND... [-- COMMAND...]
 * Each command runs in DIR with standard input /dev/null and standard
 * output /dev/null. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { MAX_COMMANDS = 4 };

static int CompareDoubles(const void* a, const void* b) {
  const double x = *(const double*)a;
  const double y = *(const double*)b;
  return (x > y) - (x < y);
}

int main(int argc, char** argv) {
  if (argc < 5 || strcmp(argv[3], "--") != 0) {
    fprintf(stderr, "usage: timer RUNS DIR -- COMMAND... [-- COMMAND...]\n");
    return 2;
  }
  const int runs = atoi(argv[1]);
  if (chdir(argv[2]) != 0) {
    perror(argv[2]);
    return 2;
  }
  char** commands[MAX_COMMANDS];
  int count = 0;
  for (int i = 3; i < argc && count < MAX_COMMANDS; ++i) {
    if (strcmp(argv[i], "--") == 0) {
      argv[i] = NULL;  // ends the previous command's arguments
      commands[count++] = &argv[i + 1];
    }
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);

  double* times[MAX_COMMANDS];
  long peak_kib[MAX_COMMANDS] = {0};
  for (int c = 0; c < count; ++c) times[c] = calloc((size_t)runs, sizeof(double));

  extern char** environ;
  for (int run = 0; run < runs; ++run) {
    for (int c = 0; c < count; ++c) {
      struct timespec start, end;
      clock_gettime(CLOCK_MONOTONIC, &start);
      pid_t child;
      if (posix_spawnp(&child, commands[c][0], &actions, NULL, commands[c], environ) != 0) {
        perror(commands[c][0]);
        return 1;
      }
      int status;
      struct rusage usage;
      wait4(child, &status, 0, &usage);
      clock_gettime(CLOCK_MONOTONIC, &end);
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fprintf(stderr, "%s failed\n", commands[c][0]);
        return 1;
      }
      times[c][run] = (double)(end.tv_sec - start.tv_sec) * 1e6 +
                      (double)(end.tv_nsec - start.tv_nsec) / 1e3;
      if (usage.ru_maxrss > peak_kib[c]) peak_kib[c] = usage.ru_maxrss;
    }
  }
  for (int c = 0; c < count; ++c) {
    qsort(times[c], (size_t)runs, sizeof(double), CompareDoubles);
    printf("%s\t%.1f\t%ld\n", commands[c][0], times[c][runs / 2], peak_kib[c]);
  }
  return 0;
}
