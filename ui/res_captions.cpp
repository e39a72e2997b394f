#include "ui/res_captions.h"

#include "platform/numtext.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMetaProperty>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QTreeView>
#include <QWidget>

#include <vector>

namespace telvana {

namespace {

using Text = std::optional<QString>;

enum class Kind { Label, Menu, TabStrip, Toolbar, ListView, Other };

Kind kind_of(const QObject& control) {
    if (qobject_cast<const QLabel*>(&control)) {
        return Kind::Label;
    }
    if (qobject_cast<const QAction*>(&control)) {
        return Kind::Menu;
    }
    if (qobject_cast<const QTabBar*>(&control) || qobject_cast<const QTabWidget*>(&control)) {
        return Kind::TabStrip;
    }
    if (qobject_cast<const QToolBar*>(&control)) {
        return Kind::Toolbar;
    }
    if (qobject_cast<const QTreeView*>(&control) || qobject_cast<const QTableView*>(&control)) {
        return Kind::ListView;
    }
    return Kind::Other;
}

// The property that holds a control's caption; none for the kinds that have no caption, such
// as text boxes, drop-down lists and pictures.
const char* caption_property(const QObject& control) {
    if (qobject_cast<const QLabel*>(&control) || qobject_cast<const QAbstractButton*>(&control) ||
        qobject_cast<const QAction*>(&control)) {
        return "text";
    }
    if (qobject_cast<const QGroupBox*>(&control)) {
        return "title";
    }
    return nullptr;
}

Text as_text(const QVariant& value) {
    if (!value.isValid() || !value.canConvert<QString>()) {
        return std::nullopt;
    }
    return value.toString();
}

Text tag_of(const QObject& control) { return as_text(control.property("Tag")); }

// A property declared by the control's kind; a dynamic property of the same name does not count.
Text read(const QObject& control, const char* name) {
    const QMetaObject* meta = control.metaObject();
    const int index = name ? meta->indexOfProperty(name) : -1;
    if (index < 0) {
        return std::nullopt;
    }
    return as_text(meta->property(index).read(&control));
}

void write(QObject& control, const char* name, const Text& text) {
    const QMetaObject* meta = control.metaObject();
    const int index = name ? meta->indexOfProperty(name) : -1;
    if (index >= 0 && text) {
        meta->property(index).write(&control, *text);
    }
}

// The string whose id is the text as a whole.
Text by_whole_text(const StringTable& strings, const Text& id_text) {
    const std::optional<std::int16_t> id = id_text ? whole_text_id(*id_text) : std::nullopt;
    if (!id) {
        return std::nullopt;
    }
    return strings.lookup(*id);
}

// The id of the general branch: 0 unless the text's leading number stores as an id.
std::int16_t leading_id(const Text& id_text) {
    std::int16_t id = 0;
    if (id_text) {
        if (const std::optional<std::int16_t> stored = store_id(leading_number(*id_text))) {
            id = *stored;
        }
    }
    return id;
}

void load_general(QObject& control, const StringTable& strings) {
    std::int16_t id = leading_id(tag_of(control));
    if (id > 0) {
        write(control, caption_property(control), strings.lookup(id));
    }
    id = leading_id(read(control, "toolTip"));
    if (id > 0) {
        write(control, "toolTip", strings.lookup(id));
    }
}

QTabBar* tab_bar_of(QObject& control) {
    if (auto* tabs = qobject_cast<QTabWidget*>(&control)) {
        return tabs->tabBar();
    }
    return qobject_cast<QTabBar*>(&control);
}

QHeaderView* column_headers_of(QObject& control) {
    if (auto* tree = qobject_cast<QTreeView*>(&control)) {
        return tree->header();
    }
    if (auto* table = qobject_cast<QTableView*>(&control)) {
        return table->horizontalHeader();
    }
    return nullptr;
}

void load_tabs(QObject& control, const StringTable& strings) {
    QTabBar* tabs = tab_bar_of(control);
    for (int i = 0; tabs && i < tabs->count(); ++i) {
        if (const Text caption = by_whole_text(strings, as_text(tabs->tabData(i)))) {
            tabs->setTabText(i, *caption);
        }
        if (const Text tip = by_whole_text(strings, tabs->tabToolTip(i))) {
            tabs->setTabToolTip(i, *tip);
        }
    }
}

// A button's tool tip falls back on its text when none is set, so a button captioned with a
// number is looked up under it.
void load_buttons(QToolBar& toolbar, const StringTable& strings) {
    for (QAction* button : toolbar.actions()) {
        if (const Text tip = by_whole_text(strings, button->toolTip())) {
            button->setToolTip(*tip);
        }
    }
}

void load_headers(QObject& control, const StringTable& strings) {
    const QHeaderView* header = column_headers_of(control);
    QAbstractItemModel* model = header ? header->model() : nullptr;
    if (!model) {
        return;
    }
    for (int section = 0; section < header->count(); ++section) {
        const QVariant tag = model->headerData(section, header->orientation(), kTagRole);
        if (const Text text = by_whole_text(strings, as_text(tag))) {
            model->setHeaderData(section, header->orientation(), *text, Qt::DisplayRole);
        }
    }
}

// The window's widgets depth-first in the order they were created. Other windows (dialogs,
// popups) are not part of it, nor are the parts a menu bar, tab bar, toolbar or list view is
// built of: those are reached through their menu items, tabs, buttons and column headers. The
// pages of a tab widget are.
void collect_widgets(QWidget& parent, std::vector<QObject*>& controls,
                     std::vector<QMenuBar*>& menu_bars) {
    const auto* parent_tabs = qobject_cast<QTabWidget*>(&parent);
    for (QObject* child : parent.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isWindow() || (parent_tabs && parent_tabs->tabBar() == widget)) {
            continue;
        }
        if (auto* menu_bar = qobject_cast<QMenuBar*>(widget)) {
            menu_bars.push_back(menu_bar);
            continue;
        }
        controls.push_back(widget);
        const Kind kind = kind_of(*widget);
        if (qobject_cast<QTabBar*>(widget) || kind == Kind::Toolbar || kind == Kind::ListView) {
            continue;
        }
        collect_widgets(*widget, controls, menu_bars);
    }
}

// Menu items depth-first: a menu before its items.
void collect_menu_items(const QList<QAction*>& items, std::vector<QObject*>& controls,
                        QSet<const QMenu*>& seen) {
    for (QAction* item : items) {
        controls.push_back(item);
        const QMenu* menu = item->menu();
        if (menu && !seen.contains(menu)) {
            seen.insert(menu);
            collect_menu_items(menu->actions(), controls, seen);
        }
    }
}

// The window's controls in its order: its widgets, then the items of its menus.
std::vector<QObject*> controls_of(QWidget& window) {
    std::vector<QObject*> controls;
    std::vector<QMenuBar*> menu_bars;
    collect_widgets(window, controls, menu_bars);
    QSet<const QMenu*> seen;
    for (const QMenuBar* menu_bar : menu_bars) {
        collect_menu_items(menu_bar->actions(), controls, seen);
    }
    return controls;
}

} // namespace

void load_res_captions(QWidget& window, const StringTable& strings) {
    write(window, "windowTitle", by_whole_text(strings, tag_of(window)));
    for (QObject* control : controls_of(window)) {
        switch (kind_of(*control)) {
        case Kind::Label:
            write(*control, "text", by_whole_text(strings, tag_of(*control)));
            break;
        case Kind::Menu:
            // A menu item carries its id in its own caption.
            write(*control, "text", by_whole_text(strings, read(*control, "text")));
            break;
        case Kind::TabStrip:
            load_tabs(*control, strings);
            break;
        case Kind::Toolbar:
            load_buttons(static_cast<QToolBar&>(*control), strings);
            break;
        case Kind::ListView:
            load_headers(*control, strings);
            break;
        case Kind::Other:
            load_general(*control, strings);
            break;
        }
    }
}

} // namespace telvana
