// Registers the dialog manager's window classes.
#include "dialog_state.h"
#include "message_box_dialog.h"
#include "user/controls/combobox.h"
#include "user/controls/edit.h"
#include "user/controls/listbox.h"

namespace platform::user {

void registerDialogClasses() {
  // RegisterClass refuses a name that is taken, so this is harmless to repeat (also after the
  // window system was shut down and started afresh).
  struct Entry {
    const char* name;
    WNDPROC proc;
    UINT style;
  };
  const Entry entries[] = {
      {dialog::kDialogClass, dialog::dialogWindowProc, CS_SAVEBITS},
      {"edit", edit::editWindowProc, CS_DBLCLKS},
      {"combobox", combo::comboWindowProc, CS_DBLCLKS},
      {combo::kListClass, combo::listWindowProc, CS_SAVEBITS},
  };
  for (const Entry& entry : entries) {
    WNDCLASS info{};
    info.style = entry.style | CS_GLOBALCLASS;
    info.lpfnWndProc = entry.proc;
    info.hCursor = LoadCursor(0, IDC_ARROW);
    info.lpszClassName = entry.name;
    RegisterClass(&info);
  }
  setMessageBoxHandler(dialog::showMessageBoxDialog);
  // A list box in a dialog measures its tab stops in the dialog's own units.
  controls::setListBoxTabUnitSource([](HWND listBox) {
    const dialog::DialogState* state = dialog::stateOf(GetParent(listBox));
    return state ? state->baseX : 0;
  });
}

}  // namespace platform::user
