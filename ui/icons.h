// The window icon and the save buttons' picture, from the resources.
#pragma once

#include <QIcon>

namespace parivo {

QIcon ApplicationIcon();
QIcon SavePicture();

}  // namespace parivo
