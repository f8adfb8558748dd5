/* What the page's build has of zlib: the one-shot compression the PNG writer uses
   (platform/graphics/png_writer.cpp). The browser's own deflate does the work
   (web_system.cpp); its output is a zlib stream, as compress2's is. */
#ifndef ROOMWISE_WEB_ZLIB_H
#define ROOMWISE_WEB_ZLIB_H

#ifdef __cplusplus
extern "C" {
#endif

typedef unsigned char Bytef;
typedef unsigned long uLong;
typedef unsigned long uLongf;

#define Z_OK 0
#define Z_MEM_ERROR (-4)
#define Z_BUF_ERROR (-5)

uLong compressBound(uLong source_len);
/* The level is the browser's to choose. */
int compress2(Bytef* dest, uLongf* dest_len, const Bytef* source, uLong source_len, int level);

#ifdef __cplusplus
}
#endif

#endif
