/*
 * Binds each dialog's procedure to the pointer the menu commands open it through, so that they
 * need none of the dialogs' own headers.
 */
#include "app/dialog_procs.h"

#include "database/browser.h"
#include "dialogs/config.h"
#include "dialogs/edit_disc.h"
#include "dialogs/new_disc.h"
#include "dialogs/programme.h"
#include "transport/volume_dialog.h"

DLGPROC editDiscDialogProc = editDiscProc;
DLGPROC browserDialogProc = browserProc;
DLGPROC programDialogProc = programmeProc;
DLGPROC newDiscDialogProc = newDiscProc;
DLGPROC volumeDialogProc = volumeProc;
DLGPROC configDialogProc = configProc;
