#pragma once
// The procedures of the dialogs the main window opens by menu command. An entry is null while
// its dialog is not part of the program yet; the command then opens nothing and leaves the
// dialog's handle 0, as a dialog that failed to be created would.
#include "platform/types.h"

extern DLGPROC editDiscDialogProc;  // "CDINPUT", modeless
extern DLGPROC browserDialogProc;   // "VORNASE", modeless
extern DLGPROC programDialogProc;   // "CDPROG", modeless
extern DLGPROC newDiscDialogProc;   // "CDADDNEW", modeless
extern DLGPROC volumeDialogProc;    // "CDVOL", modeless
extern DLGPROC configDialogProc;    // "CDCONFIG", modal
