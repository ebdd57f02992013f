#include "platform/host/Host.h"
