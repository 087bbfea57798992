/*
 * Gives each GUI test file a one-line way to add a factory for its QtTest class to a map keyed by
 * class name.
 */
#pragma once
// Registers a QtTest class with the runner in main.cpp.
#include <QObject>
#include <functional>
#include <map>
#include <memory>

std::map<QString, std::function<std::unique_ptr<QObject>()>>& GuiSuites();

// Initializing the static flag runs the lambda once, adding the entry.
#define TOLVANE_GUI_SUITE(Class)                                                                   \
    static const bool kRegistered##Class = [] {                                                    \
        GuiSuites()[QStringLiteral(#Class)] = [] { return std::make_unique<Class>(); };            \
        return true;                                                                               \
    }()
