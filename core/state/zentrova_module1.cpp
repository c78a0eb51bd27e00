#include "core/state/zentrova_module1.h"
