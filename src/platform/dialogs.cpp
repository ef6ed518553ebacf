#pragma clang diagnostic ignored "-Wunused"
#include "platform/dialogs.h"

#include "ui/popup_manager.h"

void Dialogs::Tell(std::string text, Callback<> next)
{
    // TODO(unbuilt): waits for the modules that it calls.
}

void Dialogs::Ask(std::string text, std::string_view yesKey, Callback<> yes, Callback<> no)
{
    // TODO(unbuilt): waits for the modules that it calls.
}
