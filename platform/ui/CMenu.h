// CMenu: a menu loaded from a MENU resource, as a tree of items. A frame
// shows it as its menu bar (CFrameWnd::SetMenu); TrackPopupMenu shows a
// popup and posts the chosen command to its owner.
#pragma once

#include "platform/ui/CWnd.h"
#include "platform/ui/rc/ResourceScript.h"

#include <memory>
#include <vector>

class QMenu;

constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;

constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;
constexpr UINT TPM_RETURNCMD = 0x0100;

class CMenu {
public:
    struct Item {
        CString text;
        UINT id = 0;
        UINT flags = MF_STRING;
        std::unique_ptr<CMenu> popup;
    };

    CMenu() = default;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    BOOL LoadMenu(UINT id);
    BOOL DestroyMenu();
    BOOL IsLoaded() const { return m_loaded; }
    CMenu* GetSubMenu(int position) const;
    int GetMenuItemCount() const { return m_loaded ? int(m_items.size()) : -1; }
    UINT GetMenuItemID(int position) const;
    // Previous state, or (UINT)-1 when the item is not there.
    UINT EnableMenuItem(UINT item, UINT enable);
    UINT CheckMenuItem(UINT item, UINT check);
    // Shows the menu at screen point (x, y); the chosen command is posted to
    // owner (TPM_RETURNCMD: returned instead). Returns when the menu closes.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT ignored = nullptr);

    const std::vector<Item>& Items() const { return m_items; }
    // A Qt menu of the items; each action carries its command id as data.
    void FillQtMenu(QMenu* menu) const;

private:
    Item* Find(UINT item, UINT flags);
    void Load(const std::vector<MenuItemTemplate>& items);

    std::vector<Item> m_items;
    bool m_loaded = false;
};
