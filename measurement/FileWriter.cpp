/*
 * SaveFile throws std::runtime_error whatever file name it is given.
 */
#include "app/Main.h"

#include <stdexcept>

void TMainForm::SaveFile(const QString&) {
    throw std::runtime_error("Saving measurements is not built yet.");
}
