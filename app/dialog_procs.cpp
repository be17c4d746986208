#include "app/dialog_procs.h"

#include "database/browser.h"
#include "dialogs/edit_disc.h"
#include "dialogs/new_disc.h"
#include "dialogs/programme.h"

DLGPROC editDiscDialogProc = editDiscProc;
DLGPROC browserDialogProc = browserProc;
DLGPROC programDialogProc = programmeProc;
DLGPROC newDiscDialogProc = newDiscProc;
DLGPROC volumeDialogProc = nullptr;
DLGPROC configDialogProc = nullptr;
