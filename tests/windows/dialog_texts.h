#pragma once

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QSet>
#include <QString>
#include <QWidget>

// A text as the user reads it: without the mark of the keyboard letter and the shortcut a menu
// shows beside it.
inline QString Readable(QString text) {
    text = text.section(QLatin1Char('\t'), 0, 0);
    text.remove(QLatin1Char('&'));
    return text.trimmed();
}

// Every text a window can put on screen: its title, labels, buttons and their tool tips, combo
// box entries, column headings and entries of its views, and the texts of its actions (its
// context menus).
inline QSet<QString> VisibleTexts(const QWidget& window) {
    QSet<QString> texts;
    auto add = [&texts](const QString& text) {
        const QString readable = Readable(text);
        if (!readable.isEmpty()) texts.insert(readable);
    };
    add(window.windowTitle());
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        add(w->toolTip());
        if (auto* label = qobject_cast<const QLabel*>(w)) add(label->text());
        if (auto* button = qobject_cast<const QAbstractButton*>(w)) add(button->text());
        if (auto* combo = qobject_cast<const QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i) add(combo->itemText(i));
        if (auto* view = qobject_cast<const QAbstractItemView*>(w)) {
            const QAbstractItemModel* model = view->model();
            if (!model) continue;
            for (int c = 0; c < model->columnCount(view->rootIndex()); ++c)
                add(model->headerData(c, Qt::Horizontal).toString());
            for (int r = 0; r < model->rowCount(view->rootIndex()); ++r)
                add(model->index(r, 0, view->rootIndex()).data().toString());
        }
    }
    for (const QAction* action : window.findChildren<QAction*>()) add(action->text());
    return texts;
}
