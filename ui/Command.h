#pragma once
// Wraps the handler of a user command (menu item, button, timer) so that an error it throws
// is shown where the command starts. Qt's action, button and signal code does not clean up
// after exceptions: one passing through it leaks and leaves that code's state behind.

#include "ui/Application.h"

#include <exception>
#include <functional>
#include <utility>

template <typename Handler> auto Guarded(Handler handler) {
    return [handler = std::move(handler)] {
        try {
            std::invoke(handler);
        } catch (...) {
            HandleException(std::current_exception());
        }
    };
}

template <typename Object, typename Handler> auto Guarded(Object* object, Handler handler) {
    return Guarded([object, handler] { std::invoke(handler, object); });
}
