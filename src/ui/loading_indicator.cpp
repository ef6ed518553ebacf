#include "ui/loading_indicator.h"

ENGINE_REGISTER(LoadingIndicator)
