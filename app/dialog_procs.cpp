#include "app/dialog_procs.h"

#include "database/browser.h"

DLGPROC editDiscDialogProc = nullptr;
DLGPROC browserDialogProc = browserProc;
DLGPROC programDialogProc = nullptr;
DLGPROC newDiscDialogProc = nullptr;
DLGPROC volumeDialogProc = nullptr;
DLGPROC configDialogProc = nullptr;
