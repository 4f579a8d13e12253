// PLACEHOLDER until provisioning lands: replaced whole by the registration command.
#include "player/Main.h"
#include "platform/errors.h"

namespace orlune {
void TFormMain::bt_FlashOCXClick() { throw Error("not built yet"); }
}  // namespace orlune
