#ifndef ZELKORA_PNG_FLOOR_H
#define ZELKORA_PNG_FLOOR_H

/* The floor of the picture's save: a bitmap written as a PNG file through
   WIC the way its documentation shows, and nothing else. */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* 32-bit pixels (blue, green, red, unused), top row first, `width` a row.
   Returns 0 when the file was written. */
int FloorWritePng(const uint32_t* pixels, int width, int height, const wchar_t* path);

#ifdef __cplusplus
}
#endif

#endif
