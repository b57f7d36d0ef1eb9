#pragma once
// Shows a popup menu model with QMenu; the one place a menu is run.
#include <QPoint>

#include "ui_kit/model/popup_menu_model.h"

class QAction;
class QMenu;
class QWidget;

// One action per item (its id as the action's data, greyed and checked as the row says),
// a separator per separator row.
void PopupMenu_Fill(QMenu& menu, const PopupMenu_Model& model);
enum PopupMenu_Align { PopupMenu_AlignLeft, PopupMenu_AlignCentre, PopupMenu_AlignRight };
// The top-left corner that puts the menu's left edge, centre or right edge at `at`'s x.
QPoint PopupMenu_AlignedAt(const PopupMenu_Model& model, const QPoint& at, PopupMenu_Align align);
// Runs the menu modally at the global position; the chosen id, or 0 when nothing was chosen.
int PopupMenu_Run(const PopupMenu_Model& model, QWidget* parent, const QPoint& global_pos);
// The command id a menu item filled by PopupMenu_Fill carries; 0 for none (nothing chosen).
int PopupMenu_ChosenId(const QAction* chosen);
