/*
 * Turns a menu resource into an owned tree of items, changes the state flags in that tree and
 * renders it as Qt menus. Loading copies the template recursively, so a popup belongs to the item
 * that opens it. The tree holds the state and Qt gets a snapshot: a flag changed later does not
 * reach actions already made from it.
 */
#include "platform/ui/CMenu.h"

#include "platform/ui/native/NativeWindow.h"
#include "platform/ui/native/NativeWindow.h"
#include "platform/ui/native/PopupMenu.h"

#include <QAction>
#include <QMenu>

BOOL CMenu::LoadMenu(UINT id)
{
    const MenuTemplate* menu = AfxFindMenuTemplate(int(id));
    // An unknown id leaves the items loaded before untouched.
    if (!menu)
        return FALSE;
    Load(menu->items);
    return TRUE;
}

void CMenu::Load(const std::vector<MenuItemTemplate>& items)
{
    m_items.clear();
    for (const MenuItemTemplate& t : items) {
        Item item;
        item.text = t.text;
        item.id = UINT(t.id);
        item.flags = t.flags;
        if (t.flags & MF_POPUP) {
            item.popup = std::make_unique<CMenu>();
            // The nested Load also marks the popup as loaded, so TrackPopupMenu works on a submenu
            // taken from GetSubMenu.
            item.popup->Load(t.items);
        }
        m_items.push_back(std::move(item));
    }
    m_loaded = true;
}

BOOL CMenu::DestroyMenu()
{
    BOOL was = m_loaded;
    m_items.clear();
    m_loaded = false;
    return was;
}

CMenu* CMenu::GetSubMenu(int position) const
{
    if (position < 0 || position >= int(m_items.size()))
        return nullptr;
    // The pointer stays owned by the item and dies with the next Load or DestroyMenu; it is null
    // for an item without a popup.
    return m_items[size_t(position)].popup.get();
}

UINT CMenu::GetMenuItemID(int position) const
{
    if (position < 0 || position >= int(m_items.size()))
        return UINT(-1);
    const Item& item = m_items[size_t(position)];
    return item.popup ? UINT(-1) : item.id;
}

CMenu::Item* CMenu::Find(UINT item, UINT flags)
{
    // A position counts in this menu alone and separators take a place; popups are not searched.
    if (flags & MF_BYPOSITION)
        return item < m_items.size() ? &m_items[item] : nullptr;
    for (Item& i : m_items) {
        if (!i.popup && !(i.flags & MF_SEPARATOR) && i.id == item)
            return &i;
        // By command the search is depth first and the first match wins, so a duplicate id further
        // on keeps its state.
        if (i.popup) {
            if (Item* found = i.popup->Find(item, flags))
                return found;
        }
    }
    return nullptr;
}

UINT CMenu::EnableMenuItem(UINT item, UINT enable)
{
    Item* i = Find(item, enable);
    if (!i)
        return UINT(-1);
    UINT old = i->flags & (MF_GRAYED | MF_DISABLED);
    // MF_ENABLED is 0, so passing it clears both bits.
    i->flags = (i->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return old;
}

UINT CMenu::CheckMenuItem(UINT item, UINT check)
{
    Item* i = Find(item, check);
    if (!i)
        return UINT(-1);
    UINT old = i->flags & MF_CHECKED;
    i->flags = (i->flags & ~MF_CHECKED) | (check & MF_CHECKED);
    return old;
}

void CMenu::FillQtMenu(QMenu* menu) const
{
    for (const Item& item : m_items) {
        if (item.flags & MF_SEPARATOR) {
            menu->addSeparator();
        } else if (item.popup) {
            auto* sub = new PopupMenu(AfxToQString(item.text), menu);
            menu->addMenu(sub);
            item.popup->FillQtMenu(sub);
        } else {
            QAction* action = menu->addAction(AfxToQString(item.text));
            action->setData(QVariant::fromValue<uint>(item.id));
            action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
            if (item.flags & MF_CHECKED) {
                action->setCheckable(true);
                action->setChecked(true);
            }
        }
    }
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT)
{
    if (!m_loaded)
        return FALSE;
    // No child of the owner's widget: the owner may be destroyed while the menu is open.
    PopupMenu menu;
    FillQtMenu(&menu);
    QAction* chosen = menu.exec(QPoint(x, y));
    if (!chosen)
        return FALSE;
    // The id is read while the local menu, which owns the action, still exists.
    UINT id = chosen->data().value<uint>();
    if (flags & TPM_RETURNCMD)
        return BOOL(id);
    if (owner)
        owner->PostMessage(WM_COMMAND, id, 0);
    return TRUE;
}
