// Precompiled header of the gui tier: the core tier plus QtGui, for the logic files of the
// window folders (what a window decides, tested without widgets).
#pragma once

#include "pch_core.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPoint>
#include <QRect>
#include <QSize>
