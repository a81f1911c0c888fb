// A header of a Qt-free folder that asks for a widget.
#pragma once
#include <QWidget>
