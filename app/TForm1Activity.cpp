#include "TForm1.h"
// Placeholder bodies until the activity monitor lands.
void TForm1::ApEv1Message(TMessage&, bool&) {}
void TForm1::TmSpyUserTimer() {}
