#include "state/zentrova_module1.h"
