// The program's one application object; the platform's main runs it.
#include "frame/BasicApp.h"

CBasicApp theApp;
