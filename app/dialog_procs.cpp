#include "app/dialog_procs.h"

DLGPROC editDiscDialogProc = nullptr;
DLGPROC browserDialogProc = nullptr;
DLGPROC programDialogProc = nullptr;
DLGPROC newDiscDialogProc = nullptr;
DLGPROC volumeDialogProc = nullptr;
DLGPROC configDialogProc = nullptr;
