/*
 * Prints each message box to standard error, then either passes it to the platform's showDialog or
 * answers it from the environment, so that unattended runs need not wait for a click.
 */
#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
bool dialogsDisabled() {
    const char* value = std::getenv("LUMIVALE_NO_DIALOGS");
    // Only the exact value 1 turns dialogs off; unset or any other text leaves them on.
    return value && std::strcmp(value, "1") == 0;
}

MessageAnswer automaticAnswer(MessageButtons buttons) {
    if (buttons == MessageButtons::Ok) {
        return MessageAnswer::Ok;
    }
    const char* value = std::getenv("LUMIVALE_ANSWER");
    // Anything but lowercase "yes", including an unset variable, answers No.
    return value && std::strcmp(value, "yes") == 0 ? MessageAnswer::Yes : MessageAnswer::No;
}
}  // namespace

bool Platform::dialogsAllowed() const {
    return !dialogsDisabled();
}

MessageAnswer Platform::messageBox(const std::string& caption, const std::string& text,
                                   MessageButtons buttons, MessageIcon icon, MessageOwner owner) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
    if (!dialogsAllowed()) {
        return automaticAnswer(buttons);
    }
    return showDialog(caption, text, buttons, icon, owner);
}
