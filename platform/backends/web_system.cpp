// What the page's build lacks of the system's libraries (web/include/): zlib's compress2,
// over the browser's own deflate, whose "deflate" format is the zlib stream compress2
// makes (it runs while the program waits, through Asyncify); and the spawn call that
// closes a child's descriptors, for a browser that starts no child.
#include <emscripten.h>
#include <spawn.h>
#include <zlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

// clang-format off
// Compresses size bytes at from; the zlib stream goes into a buffer of the module's heap
// whose address comes back, its length at *length (0 when the browser could not).
EM_ASYNC_JS(unsigned char*, web_deflate, (const unsigned char* from, unsigned long size,
                                          unsigned long* length), {
  HEAPU32[length >> 2] = 0;
  try {
    const input = HEAPU8.slice(from, from + size);
    const stream = new Blob([input]).stream().pipeThrough(new CompressionStream('deflate'));
    const output = new Uint8Array(await new Response(stream).arrayBuffer());
    const to = _malloc(output.length);
    if (!to) return 0;
    HEAPU8.set(output, to);
    HEAPU32[length >> 2] = output.length;
    return to;
  } catch (e) {
    return 0;
  }
});
// clang-format on

extern "C" {

uLong compressBound(uLong source_len) {
  // zlib's own bound: stored blocks at worst, with the stream's header and check.
  return source_len + (source_len >> 12) + (source_len >> 14) + (source_len >> 25) + 13;
}

int compress2(Bytef* dest, uLongf* dest_len, const Bytef* source, uLong source_len, int) {
  unsigned long length = 0;
  unsigned char* deflated = web_deflate(source, source_len, &length);
  if (deflated == nullptr) return Z_MEM_ERROR;
  const bool fits = length <= *dest_len;
  if (fits) {
    std::memcpy(dest, deflated, length);
    *dest_len = length;
  }
  std::free(deflated);
  return fits ? Z_OK : Z_BUF_ERROR;
}

int posix_spawn_file_actions_addclosefrom_np(posix_spawn_file_actions_t*, int) { return ENOSYS; }
}
