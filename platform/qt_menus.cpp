// The menu bar: menus and items built, renamed, greyed and run.
#include "platform/qt_platform.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "platform/qt_platform_parts.h"

namespace plat {

using namespace qt_parts;

// Menus count from 1 in the order of menus_; 0, negatives and numbers past the end give null, and
// every caller below then does nothing.
QtPlatform::Menu* QtPlatform::menuAt(int menu) {
    if (menu < 1 || menu > static_cast<int>(menus_.size())) return nullptr;
    return &menus_[menu - 1];
}

// Items count from 1 within their menu, so item 0 is never an item here; callers that use 0 for
// the menu itself test for it first.
QtPlatform::MenuItem* QtPlatform::itemAt(int menu, int item) {
    Menu* m = menuAt(menu);
    if (!m || item < 1 || item > static_cast<int>(m->items.size())) return nullptr;
    return &m->items[item - 1];
}

QMenu* QtPlatform::createQMenu(const std::string& title) {
    auto* menu = new QMenu(qs(title), frame_->menuBar());
    // Every separator the program appends shows, the last ones too.
    menu->setSeparatorsCollapsible(false);
    return menu;
}

// The slot finds its callback again through the action pointer at each click, so it always uses
// what menus_ holds at that moment.
QAction* QtPlatform::addItemAction(Menu& m, const std::string& text) {
    QAction* action = m.menu->addAction(qs(text));
    QObject::connect(action, &QAction::triggered, guiContext_,
                     [this, action](bool checked) { runItem(action, checked); });
    return action;
}

// The callback is found by searching every menu for the action; an action whose menu was deleted
// finds none and nothing runs. itemStillEnabled is handed to the gate, so a kept command tests its
// item again before it runs.
void QtPlatform::runItem(QAction* action, bool checked) {
    MenuCallback callback;
    for (const Menu& m : menus_) {
        for (const MenuItem& it : m.items) {
            if (it.action == action) callback = it.callback;
        }
    }
    if (!callback || aborting()) return;  // after the end no command starts
    // The command may change the menus: it runs from its own copy.
    gate_.run([this, callback, checked] { runCommand("menu command", [&] { callback(checked); }); },
              CommandGate::WhenBusy::Keep, [this, action] { return itemStillEnabled(action); });
}

// Both the item's flag and its menu's flag must be true; an action no longer in menus_ gives
// false.
bool QtPlatform::itemStillEnabled(const QAction* action) const {
    if (aborting()) return false;
    for (const Menu& m : menus_) {
        for (const MenuItem& it : m.items) {
            if (it.action == action) return m.enabled && it.enabled;
        }
    }
    return false;
}

void QtPlatform::appendMenuItem(int menu, const std::string& text, MenuCallback cb) {
    runOnGui([&] {
        // A number one past the last menu makes a new menu titled `text` instead of an item, and
        // `cb` is not stored: with 2 menus, appendMenuItem(3, "Edit", cb) adds menu 3.
        if (menu == static_cast<int>(menus_.size()) + 1) {
            Menu m;
            m.title = text;
            m.menu = createQMenu(text);
            frame_->menuBar()->addMenu(m.menu);
            menus_.push_back(std::move(m));
            return;
        }
        // Any other number must name an existing menu; otherwise nothing is added.
        Menu* m = menuAt(menu);
        if (!m) return;
        MenuItem item;
        item.text = text;
        item.callback = cb;
        item.action = addItemAction(*m, text);
        m->items.push_back(std::move(item));
    });
}

void QtPlatform::appendSeparator(int menu) {
    runOnGui([&] {
        Menu* m = menuAt(menu);
        if (!m) return;
        MenuItem item;
        item.separator = true;
        // Separators take a slot in items, so item numbers count them: after two items and a
        // separator, the next item appended is item 4.
        item.action = m->menu->addSeparator();
        m->items.push_back(std::move(item));
    });
}

void QtPlatform::renameMenuItem(int menu, int item, const std::string& text) {
    runOnGui([&] {
        Menu* m = menuAt(menu);
        if (!m) return;
        // Item 0 renames the menu itself; separators keep their empty text.
        if (item == 0) {
            m->title = text;
            m->menu->setTitle(qs(text));
            return;
        }
        MenuItem* it = itemAt(menu, item);
        if (!it || it->separator) return;
        it->text = text;
        it->action->setText(qs(text));
    });
}

void QtPlatform::setMenuItemEnabled(int menu, int item, bool enabled) {
    runOnGui([&] {
        Menu* m = menuAt(menu);
        if (!m) return;
        // Item 0 greys the whole menu; its items keep their own flags, which itemStillEnabled and
        // triggerMenuItem combine with the menu's.
        if (item == 0) {
            m->enabled = enabled;
            m->menu->menuAction()->setEnabled(enabled);
            return;
        }
        MenuItem* it = itemAt(menu, item);
        if (!it) return;
        it->enabled = enabled;
        it->action->setEnabled(enabled);
    });
}

void QtPlatform::insertMenu(int menu, const std::string& title) {
    runOnGui([&] {
        const int count = static_cast<int>(menus_.size());
        // Positions run from 1 to count+1; the new menu goes before the one now at that position.
        // With 3 menus, insertMenu(2, ...) places it before the old menu 2, which becomes menu 3.
        if (menu < 1 || menu > count + 1) return;
        Menu m;
        m.title = title;
        m.menu = createQMenu(title);
        if (menu == count + 1) {
            frame_->menuBar()->addMenu(m.menu);
        } else {
            frame_->menuBar()->insertMenu(menus_[menu - 1].menu->menuAction(), m.menu);
        }
        menus_.insert(menus_.begin() + (menu - 1), std::move(m));
    });
}

void QtPlatform::deleteMenu(int menu) {
    runOnGui([&] {
        Menu* m = menuAt(menu);
        if (!m) return;
        // Taking the action off the bar hides the menu at once, while the QMenu itself is freed
        // later by the event loop.
        frame_->menuBar()->removeAction(m->menu->menuAction());
        // Its own item's command may be the caller.
        m->menu->deleteLater();
        // Every later menu's number drops by one.
        menus_.erase(menus_.begin() + (menu - 1));
    });
}

int QtPlatform::menuCount() {
    int n = 0;
    runOnGui([&] { n = static_cast<int>(menus_.size()); });
    return n;
}

int QtPlatform::menuItemCount(int menu) {
    int n = 0;
    runOnGui([&] {
        if (Menu* m = menuAt(menu)) n = static_cast<int>(m->items.size());
    });
    return n;
}

std::string QtPlatform::menuItemText(int menu, int item) {
    std::string text;
    runOnGui([&] {
        // Item 0 asks for the menu's title; a bad number gives an empty string.
        if (item == 0) {
            if (Menu* m = menuAt(menu)) text = m->title;
        } else if (MenuItem* it = itemAt(menu, item)) {
            text = it->text;
        }
    });
    return text;
}

bool QtPlatform::menuItemEnabled(int menu, int item) {
    bool enabled = false;
    runOnGui([&] {
        if (item == 0) {
            if (Menu* m = menuAt(menu)) enabled = m->enabled;
        } else if (MenuItem* it = itemAt(menu, item)) {
            enabled = it->enabled;
        }
    });
    return enabled;
}

bool QtPlatform::menuItemIsSeparator(int menu, int item) {
    bool separator = false;
    runOnGui([&] {
        // Item 0 is no item here, so it answers false, as does any bad number.
        if (MenuItem* it = itemAt(menu, item)) separator = it->separator;
    });
    return separator;
}

void QtPlatform::triggerMenuItem(int menu, int item) {
    runOnGui([&] {
        Menu* m = menuAt(menu);
        MenuItem* it = itemAt(menu, item);
        // Separators and items without a callback are skipped too; the checked state is read from
        // the action, as a click would pass it.
        if (!m || !it || it->separator || !m->enabled || !it->enabled || !it->callback) return;
        runItem(it->action, it->action->isChecked());
    });
}

}  // namespace plat
