#include "lobby/shell/system_alarm_manager.h"

ENGINE_REGISTER(SystemAlarmManager)
