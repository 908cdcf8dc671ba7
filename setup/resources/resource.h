/* resource.h - numbers of the installer's resources, shared by setup.rc and
 * the code. The dialogs are named resources: HELLOBOX, GETPATH, STATUS,
 * GOODINST and BADINST. */
#ifndef SETUP_RESOURCE_H
#define SETUP_RESOURCE_H

/* Icon. */
#define IDI_SETUP 103

/* Strings. */
#define IDS_TITLE         256
#define IDS_DEFAULTDIR    512
#define IDS_NOWINDIR      513
#define IDS_BADPATH       514
#define IDS_COPYERROR     515
#define IDS_SHUTDOWN      516
#define IDS_INIERROR      517
#define IDS_CANCELLED     518
#define IDS_SIDEFILE      519  /* a format: "%s" takes the file's path */
#define IDS_SOURCEFILES   1024 /* source names of the fixed entries, 1024 + k */
#define IDS_DESTFILES     1032 /* destination names of the fixed entries, 1032 + k */
#define IDS_SYSTEMINI     2048
#define IDS_BOOT          2049
#define IDS_SCRNSAVEEXE   2050
#define IDS_CONTROLINI    2051
#define IDS_SAVERSECTION  2052
#define IDS_PWPROTECTED   2053
#define IDS_PROGRAMPATH   2054
#define IDS_CREATEGROUP   2055
#define IDS_ADDITEM       2056
#define IDS_ADDITEMQUOTED 2057 /* the same command with its paths quoted */

/* Controls of GETPATH. */
#define IDC_DESTDIR  1001
#define IDC_FILELIST 1002

/* Controls of STATUS. */
#define IDC_SOURCEFILE 1004
#define IDC_DESTFILE   1005
#define IDC_STATUSTEXT 1007

#endif
