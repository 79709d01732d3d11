/* A stand-in for the skin library, built as SkinH_EL.dll. Each call of SkinH_AttachRes appends
 * one line to the file named by PEIZHI_SKIN_RECORD: where the library was loaded from, what it
 * received (length, the first bytes, a hash of all bytes, the password, the three integers) and
 * how many sockets the process had open at that moment. It answers PEIZHI_SKIN_ANSWER (0 when
 * unset). */
#define _GNU_SOURCE
#include <dirent.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int openSockets(void) {
    DIR* fds = opendir("/proc/self/fd");
    if (!fds) return -1;
    int count = 0;
    char link[300];
    char target[256];
    for (struct dirent* entry; (entry = readdir(fds)) != NULL;) {
        snprintf(link, sizeof link, "/proc/self/fd/%s", entry->d_name);
        ssize_t length = readlink(link, target, sizeof target - 1);
        if (length <= 0) continue;
        target[length] = '\0';
        if (strncmp(target, "socket:", 7) == 0) ++count;
    }
    closedir(fds);
    return count;
}

static unsigned fnv1a(const unsigned char* data, int length) {
    unsigned hash = 2166136261u;
    for (int i = 0; i < length; ++i) hash = (hash ^ data[i]) * 16777619u;
    return hash;
}

int SkinH_AttachRes(const void* data, int length, const char* password, int first, int second,
                    int third) {
    const char* recordFile = getenv("PEIZHI_SKIN_RECORD");
    if (recordFile) {
        FILE* record = fopen(recordFile, "a");
        if (record) {
            Dl_info self;
            const char* loadedFrom = "?";
            if (dladdr((void*)&SkinH_AttachRes, &self) && self.dli_fname)
                loadedFrom = self.dli_fname;
            const unsigned char* bytes = data;
            fprintf(record, "from=%s length=%d head=", loadedFrom, length);
            for (int i = 0; bytes && i < length && i < 5; ++i) fprintf(record, "%02x", bytes[i]);
            fprintf(record, " hash=%08x password=%s ints=%d,%d,%d sockets=%d\n",
                    bytes ? fnv1a(bytes, length) : 0u, password ? "given" : "null", first, second,
                    third, openSockets());
            fclose(record);
        }
    }
    const char* answer = getenv("PEIZHI_SKIN_ANSWER");
    return answer ? atoi(answer) : 0;
}
