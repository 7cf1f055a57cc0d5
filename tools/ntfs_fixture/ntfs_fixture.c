/* Builds NTFS test volumes: formats an image with mkntfs, then plays a script of creates and
 * deletes through libntfs-3g. The clock is fixed, so the same script always yields the same
 * image, byte for byte.
 *
 * Usage: ntfs_fixture IMAGE SCRIPT
 * Script lines, fields separated by '|' (never part of a Windows name); '#' starts a comment:
 *   format|BYTES|SECTOR|CLUSTER        create IMAGE of BYTES and format it
 *   mkdir|/path                        create a folder
 *   write|/path|SIZE|SEED              create a file holding SIZE pattern bytes
 *   append|/path|SIZE|SEED             add SIZE pattern bytes at the end of a file
 *   writeat|/path|OFFSET|SIZE|SEED     write SIZE bytes at OFFSET, leaving a hole before it
 *   stream|/path|NAME|SIZE|SEED        add the named data stream NAME to a file
 *   dosname|/path|SHORT                give a file an extra short (DOS) name
 *   delete|/path                       delete a file or an empty folder
 *   remount                            unmount and mount again (new files then take the
 *                                      lowest free records)
 *   bulk|/dir|COUNT|PERDIR|SIZE|EVERY  create COUNT files in subfolders of PERDIR files each,
 *                                      then delete every EVERY-th one (0: none)
 * Pattern bytes depend only on SEED and the byte's offset; seed 0 gives text lines.
 */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <locale.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <ntfs-3g/types.h>
#include <ntfs-3g/attrib.h>
#include <ntfs-3g/dir.h>
#include <ntfs-3g/inode.h>
#include <ntfs-3g/logging.h>
#include <ntfs-3g/unistr.h>
#include <ntfs-3g/volume.h>

/* A fixed clock: 2021-03-14 13:05:09 UTC, advancing one second per query. The library reads the
 * time through these calls; defining them here takes precedence over the C library's. */
static time_t fake_now = 1615727109;

int clock_gettime(clockid_t clock, struct timespec* ts) {
  (void)clock;
  ts->tv_sec = fake_now++;
  ts->tv_nsec = 0;
  return 0;
}

int gettimeofday(struct timeval* tv, void* tz) {
  (void)tz;
  tv->tv_sec = fake_now++;
  tv->tv_usec = 0;
  return 0;
}

time_t time(time_t* out) {
  time_t now = fake_now++;
  if (out) *out = now;
  return now;
}

static const char* image_path;
static ntfs_volume* vol;
static int line_no;

static void die(const char* what, const char* detail) {
  fprintf(stderr, "ntfs_fixture: line %d: %s %s: %s\n", line_no, what, detail ? detail : "",
          strerror(errno));
  exit(1);
}

static unsigned char pattern_byte(unsigned seed, uint64_t offset) {
  if (seed == 0) {
    /* "Line 000001\r\n" repeated, numbered */
    static const char digits[] = "0123456789";
    uint64_t line = offset / 13, col = offset % 13;
    if (col < 5) return (unsigned char)"Line "[col];
    if (col == 11) return '\r';
    if (col == 12) return '\n';
    uint64_t n = line + 1;
    for (int i = 10; i > (int)col; --i) n /= 10;
    return (unsigned char)digits[n % 10];
  }
  uint64_t x = offset * 0x9E3779B97F4A7C15ull + (uint64_t)seed * 0xBF58476D1CE4E5B9ull;
  x ^= x >> 31;
  x *= 0x94D049BB133111EBull;
  x ^= x >> 29;
  return (unsigned char)x;
}

static void fill(unsigned char* buf, size_t n, unsigned seed, uint64_t offset) {
  for (size_t i = 0; i < n; ++i) buf[i] = pattern_byte(seed, offset + i);
}

static int to_ucs(const char* name, ntfschar** out) {
  *out = NULL; /* a non-null buffer would be written into */
  int len = ntfs_mbstoucs(name, out);
  if (len <= 0) die("bad name", name);
  return len;
}

/* Splits "/a/b/c" into the parent "/a/b" (or "/") and the last name "c". */
static void split(const char* path, char* parent, size_t parent_size, const char** name) {
  const char* slash = strrchr(path, '/');
  if (!slash) die("path without '/'", path);
  size_t n = (size_t)(slash - path);
  if (n == 0) n = 1;
  if (n >= parent_size) die("path too long", path);
  memcpy(parent, path, n);
  parent[n] = 0;
  *name = slash + 1;
}

static ntfs_inode* open_path(const char* path) {
  ntfs_inode* ni = ntfs_pathname_to_inode(vol, NULL, path);
  if (!ni) die("cannot open", path);
  return ni;
}

static void create(const char* path, mode_t type) {
  char parent[4096];
  const char* name;
  split(path, parent, sizeof parent, &name);
  ntfs_inode* dir = open_path(parent);
  ntfschar* uname = NULL;
  int len = to_ucs(name, &uname);
  ntfs_inode* ni = ntfs_create(dir, const_cpu_to_le32(0), uname, (u8)len, type);
  if (!ni) die("cannot create", path);
  free(uname);
  if (ntfs_inode_close(ni)) die("close", path);
  if (ntfs_inode_close(dir)) die("close", parent);
}

static void write_stream(const char* path, const char* stream, int64_t offset, int64_t size,
                         unsigned seed, int at_end) {
  ntfs_inode* ni = open_path(path);
  ntfschar* uname = AT_UNNAMED;
  int ulen = 0;
  if (stream) {
    /* The stream is created holding its first byte; the loop below writes all of them. */
    unsigned char first = pattern_byte(seed, 0);
    ulen = to_ucs(stream, &uname);
    if (ntfs_attr_add(ni, AT_DATA, uname, (u8)ulen, &first, 1)) die("cannot add stream", stream);
    /* Reopen: the record was rewritten under the open inode. The name is converted anew, since
     * the library may keep and free the one it was given. */
    if (ntfs_inode_close(ni)) die("close", path);
    ni = open_path(path);
    ulen = to_ucs(stream, &uname);
  }
  ntfs_attr* na = ntfs_attr_open(ni, AT_DATA, uname, (u32)ulen);
  if (!na) die("cannot open data of", path);
  if (at_end) offset = na->data_size;
  static unsigned char buf[1 << 16];
  int64_t done = 0;
  while (done < size) {
    int64_t n = size - done < (int64_t)sizeof buf ? size - done : (int64_t)sizeof buf;
    fill(buf, (size_t)n, seed, (uint64_t)done);
    if (ntfs_attr_pwrite(na, offset + done, n, buf) != n) die("cannot write", path);
    done += n;
  }
  ntfs_attr_close(na);
  if (ntfs_inode_close(ni)) die("close", path);
}

static void delete_path(const char* path) {
  char parent[4096];
  const char* name;
  split(path, parent, sizeof parent, &name);
  ntfs_inode* dir = open_path(parent);
  ntfs_inode* ni = open_path(path);
  ntfschar* uname = NULL;
  int len = to_ucs(name, &uname);
  /* ntfs_delete closes both inodes, whatever the outcome. */
  if (ntfs_delete(vol, path, ni, dir, uname, (u8)len)) die("cannot delete", path);
  free(uname);
}

static void set_dos_name(const char* path, const char* short_name) {
  char parent[4096];
  const char* name;
  split(path, parent, sizeof parent, &name);
  ntfs_inode* dir = open_path(parent);
  ntfs_inode* ni = open_path(path);
  /* Closes both inodes. */
  if (ntfs_set_ntfs_dos_name(ni, dir, short_name, strlen(short_name), 0))
    die("cannot set short name", path);
}

static void format(int64_t bytes, const char* sector, const char* cluster) {
  FILE* f = fopen(image_path, "wb");
  if (!f || ftruncate(fileno(f), (off_t)bytes) || fclose(f)) die("cannot create", image_path);
  pid_t pid = fork();
  if (pid == 0) {
    /* mkntfs complains about geometry it cannot learn from a plain file; that is expected. */
    int null_fd = open("/dev/null", O_WRONLY);
    if (null_fd >= 0) {
      dup2(null_fd, 1);
      dup2(null_fd, 2);
    }
    execlp("mkntfs", "mkntfs", "-F", "-q", "-f", "-T", "-s", sector, "-c", cluster, image_path,
           (char*)NULL);
    execl("/usr/sbin/mkntfs", "mkntfs", "-F", "-q", "-f", "-T", "-s", sector, "-c", cluster,
          image_path, (char*)NULL);
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status))
    die("mkntfs failed on", image_path);
}

static void mount_volume(void) {
  if (!vol) {
    vol = ntfs_mount(image_path, NTFS_MNT_NONE);
    if (!vol) die("cannot mount", image_path);
  }
}

static void bulk(const char* dir, long count, long per_dir, int64_t size, long every) {
  char path[4096];
  for (long i = 0; i < count; ++i) {
    if (i % per_dir == 0) {
      snprintf(path, sizeof path, "%s/d%05ld", dir, i / per_dir);
      create(path, S_IFDIR);
    }
    snprintf(path, sizeof path, "%s/d%05ld/f%07ld.dat", dir, i / per_dir, i);
    create(path, S_IFREG);
    if (size > 0) write_stream(path, NULL, 0, size, (unsigned)(i + 1), 0);
  }
  if (every > 0) {
    for (long i = every - 1; i < count; i += every) {
      snprintf(path, sizeof path, "%s/d%05ld/f%07ld.dat", dir, i / per_dir, i);
      delete_path(path);
    }
  }
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: ntfs_fixture IMAGE SCRIPT\n");
    return 2;
  }
  image_path = argv[1];
  setlocale(LC_ALL, "C.UTF-8");
  ntfs_set_char_encoding("C.UTF-8");
  ntfs_log_set_handler(ntfs_log_handler_stderr);
  FILE* script = fopen(argv[2], "r");
  if (!script) die("cannot read", argv[2]);
  char line[8192];
  while (fgets(line, sizeof line, script)) {
    ++line_no;
    line[strcspn(line, "\r\n")] = 0;
    if (!line[0] || line[0] == '#') continue;
    char* f[8] = {0};
    int n = 0;
    for (char* p = line; p && n < 8;) {
      f[n++] = p;
      p = strchr(p, '|');
      if (p) *p++ = 0;
    }
    const char* cmd = f[0];
    if (!strcmp(cmd, "format") && n == 4) {
      if (vol) die("format after mount", NULL);
      format(atoll(f[1]), f[2], f[3]);
      continue;
    }
    mount_volume();
    if (!strcmp(cmd, "remount") && n == 1) {
      if (ntfs_umount(vol, FALSE)) die("cannot unmount", image_path);
      vol = NULL;
      mount_volume();
    } else if (!strcmp(cmd, "mkdir") && n == 2) {
      create(f[1], S_IFDIR);
    } else if (!strcmp(cmd, "write") && n == 4) {
      create(f[1], S_IFREG);
      write_stream(f[1], NULL, 0, atoll(f[2]), (unsigned)atoi(f[3]), 0);
    } else if (!strcmp(cmd, "append") && n == 4) {
      write_stream(f[1], NULL, 0, atoll(f[2]), (unsigned)atoi(f[3]), 1);
    } else if (!strcmp(cmd, "writeat") && n == 5) {
      write_stream(f[1], NULL, atoll(f[2]), atoll(f[3]), (unsigned)atoi(f[4]), 0);
    } else if (!strcmp(cmd, "stream") && n == 5) {
      write_stream(f[1], f[2], 0, atoll(f[3]), (unsigned)atoi(f[4]), 0);
    } else if (!strcmp(cmd, "dosname") && n == 3) {
      set_dos_name(f[1], f[2]);
    } else if (!strcmp(cmd, "delete") && n == 2) {
      delete_path(f[1]);
    } else if (!strcmp(cmd, "bulk") && n == 6) {
      bulk(f[1], atol(f[2]), atol(f[3]), atoll(f[4]), atol(f[5]));
    } else {
      errno = EINVAL;
      die("bad command", cmd);
    }
  }
  fclose(script);
  if (vol && ntfs_umount(vol, FALSE)) die("cannot unmount", image_path);
  return 0;
}
