/* lzexpand.h - LZEXPAND: copying with expansion of compressed files. */
#ifndef STANDIN_LZEXPAND_H
#define STANDIN_LZEXPAND_H

#include "windows.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Declares the copying of files that may be compressed: a source opened with LZOpenFile is
   expanded as it is copied. The error codes are negative, so they cannot be confused with a handle
   or a byte count. */
#define LZERROR_BADINHANDLE  (-1)
#define LZERROR_BADOUTHANDLE (-2)
#define LZERROR_READ         (-3)
#define LZERROR_WRITE        (-4)
#define LZERROR_GLOBALLOC    (-5)
#define LZERROR_GLOBLOCK     (-6)
#define LZERROR_BADVALUE     (-7)
#define LZERROR_UNKNOWNALG   (-8)

INT WINAPI LZStart(void);
void WINAPI LZDone(void);
INT WINAPI LZOpenFile(LPSTR lpFileName, LPOFSTRUCT lpReOpenBuf, WORD wStyle);
LONG WINAPI CopyLZFile(INT hfSource, INT hfDest);
LONG WINAPI LZCopy(INT hfSource, INT hfDest);
void WINAPI LZClose(INT hFile);

#ifdef __cplusplus
}
#endif

#endif
