/*
 * Reads the linker's build id from the running executable's own note segments in memory and turns
 * it into lowercase hex. The walk runs once, on the first BuildId() call; later calls hand out the
 * same string, which stays unchanged.
 */
#include "platform/core/build_identity.h"

#include <elf.h>
#include <link.h>

#include <cstdio>
#include <cstring>

namespace ep {
namespace {

// The NT_GNU_BUILD_ID note of the main program (the first object dl_iterate_phdr visits).
int FindBuildId(dl_phdr_info* info, size_t, void* data) {
  auto& out = *static_cast<std::string*>(data);
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_NOTE) continue;
    const auto* at = reinterpret_cast<const unsigned char*>(info->dlpi_addr + ph.p_vaddr);
    const unsigned char* end = at + ph.p_memsz;
    while (at + sizeof(ElfW(Nhdr)) <= end) {
      ElfW(Nhdr) note;
      std::memcpy(&note, at, sizeof note);
      const unsigned char* name = at + sizeof note;
      // Name and descriptor are each padded to four bytes: a size of 5 takes 8, while 4 stays 4.
      const unsigned char* desc = name + ((note.n_namesz + 3) & ~3u);
      const unsigned char* next = desc + ((note.n_descsz + 3) & ~3u);
      // The sizes come from the note itself, so its whole extent is checked before name or
      // descriptor is read.
      if (next > end) break;
      if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 &&
          std::memcmp(name, "GNU", 4) == 0) {
        for (unsigned k = 0; k < note.n_descsz; ++k) {
          char hex[3];
          std::snprintf(hex, sizeof hex, "%02x", desc[k]);
          out += hex;
        }
        // A nonzero result ends dl_iterate_phdr's walk.
        return 1;
      }
      at = next;
    }
  }
  return 1;  // only the main program counts
}

}  // namespace

const std::string& BuildId() {
  static const std::string id = [] {
    std::string found;
    dl_iterate_phdr(FindBuildId, &found);
    return found;
  }();
  return id;
}

}  // namespace ep
