#include "ui/forms.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace telvana::forms {

namespace {

std::vector<QPointer<QWidget>>& windows() {
    static std::vector<QPointer<QWidget>> list;
    // Windows destroyed without an unload leave null pointers behind.
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    return list;
}

} // namespace

void loaded(QWidget* window) {
    auto& list = windows();
    if (std::find(list.begin(), list.end(), window) == list.end()) {
        list.emplace_back(window);
    }
}

int count() { return static_cast<int>(windows().size()); }

QWidget* item(int position) {
    auto& list = windows();
    if (position < 0 || position >= static_cast<int>(list.size())) {
        return nullptr;
    }
    return list[static_cast<std::size_t>(position)];
}

void unload(int position) {
    auto& list = windows();
    if (position < 0 || position >= static_cast<int>(list.size())) {
        return;
    }
    QPointer<QWidget> window = list[static_cast<std::size_t>(position)];
    list.erase(list.begin() + position);
    if (window) {
        window->close();
    }
}

void unloaded(QWidget* window) {
    auto& list = windows();
    list.erase(std::remove(list.begin(), list.end(), window), list.end());
}

} // namespace telvana::forms
