#include "map/MessagePopup.h"

// Least body until the stage road lands its popup.
void ShowMessagePopup(CDibBmp*, CDibBmp*, CDibBmp*, const char*, const RECT*) {}
