/* resource.h - numbers of the saver module's resources, shared by tsly.rc and
 * the code. */
#ifndef TSLY_RESOURCE_H
#define TSLY_RESOURCE_H

/* Icon. */
#define IDI_TSLY 103

/* Strings. */
#define IDS_PWPROTECTED      1000
#define IDS_CONTROLINI       1001
#define IDS_PASSWORDSECTION  1002
#define IDS_PASSWORDKEY      1003
#define IDS_PASSWORDMISMATCH 1004
#define IDS_CHANGEPASSWORD   1005
#define IDS_BADOLDPASSWORD   1006
#define IDS_SAVERSECTION     1007
#define IDS_NOHELPMEMORY     1008
#define IDS_HELPFILE         1009
#define IDS_BROWSEFILTER     1010
#define IDS_BROWSETITLE      1011
#define IDS_TSLYEXE          1012
#define IDS_SYSTEMINI        1013
#define IDS_BOOT             1014
#define IDS_SCRNSAVEEXE      1015
#define IDS_TSLYSCR          1016
#define IDS_CANTSAVE         1017

/* Dialogs. */
#define IDD_CHANGEPASSWORD  2000
#define IDD_GETPASSWORD     2001
#define IDD_INVALIDPASSWORD 2002
#define IDD_CONFIGURE       2003

/* Controls of the change-password dialog: the three fields, their labels,
   and the Help button (OK and Cancel are IDOK and IDCANCEL). */
#define IDC_OLDLABEL    100
#define IDC_NEWLABEL    101
#define IDC_RETYPELABEL 102
#define IDC_OLDPASSWORD 104
#define IDC_NEWPASSWORD 105
#define IDC_RETYPE      106
#define IDC_HELPBUTTON  109

/* Controls of the unlock dialog and the wrong-password notice. */
#define IDC_PASSWORDLABEL 103
#define IDC_PASSWORD      107
#define IDC_ALERTICON     108

/* Controls of the configuration dialog. */
#define IDC_PROGRAMLIST 1002
#define IDC_FOLDER      1004
#define IDC_BROWSE      2002

#endif
