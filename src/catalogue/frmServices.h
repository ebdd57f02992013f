#pragma once

#include "platform/forms/FlexGrid.h"
#include "platform/forms/TabControl.h"
#include "shell/ProgramWindow.h"

#include <array>

namespace orvane {

// The catalogue window: services, inventoried items, custom items and the three labour
// rates. Loaded hidden at start-up and kept loaded for the whole run; its grids are the
// working copy of the catalogue files, which are rewritten whole from them.
class frmServices : public ProgramWindow {
    Q_OBJECT
public:
    frmServices(FormRegistry& registry, Host& host);

    // The most records a list keeps; the editor refuses another.
    static constexpr int MaxListRecords = 254;

    // ---- Public procedures ------------------------------------------------------------
    // Each reloads one catalogue file into its grid and the invoice window's pick lists
    // (and, for the two item lists, the volume-price tables).
    void LoadServices();
    void LoadAdditionalItems();
    void LoadCustomItems();
    // Rewrites the three catalogue files from the grids, then reloads every list.
    void SaveCatalogue();

    // ---- Controls -----------------------------------------------------------------------
    TabControl& tabServices() { return control(c().tabServices); }
    ControlArray<CommandButton>& cmdServices() { return control(c().cmdServices); }
    // Description boxes: 0 services, 1 inventoried items, 2 custom items.
    ControlArray<TextBox>& txtDescription() { return control(c().txtDescription); }
    // Price boxes: 0 service charge, 1 and 2 item sell and discount price, 3 and 4 custom
    // item sell and discount price.
    ControlArray<TextBox>& txtCharge() { return control(c().txtCharge); }
    ListBox& lstTime() { return control(c().lstTime); }
    FlexGrid& fgServices() { return control(c().fgServices); }
    FlexGrid& fgItems() { return control(c().fgItems); }
    FlexGrid& fgCustom() { return control(c().fgCustom); }
    ComboBox& cboCategory() { return control(c().cboCategory); }
    TextBox& txtCost() { return control(c().txtCost); }
    TextBox& txtDiscountQty() { return control(c().txtDiscountQty); }
    TextBox& txtOnHand() { return control(c().txtOnHand); }
    TextBox& txtReorderAmount() { return control(c().txtReorderAmount); }
    TextBox& txtReorderAt() { return control(c().txtReorderAt); }
    CheckBox& ckClearItem() { return control(c().ckClearItem); }
    TextBox& txtCustomDiscItems() { return control(c().txtCustomDiscItems); }
    // The labour headings and their hourly rates, read live by the invoice window.
    ControlArray<TextBox>& txtLabor() { return control(c().txtLabor); }
    ControlArray<TextBox>& txtLaborRate() { return control(c().txtLaborRate); }
    ImageBox& Image1() { return control(c().Image1); }
    Label& Label7() { return control(c().Label7); }

protected:
    void createControls(QWidget* client) override;
    void dropControls() override;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& Cancel, UnloadMode UnloadMode) override;
    void Form_Unload(int& Cancel) override;

private:
    // ---- Catalogue files and pick lists -------------------------------------------------
    void ClearInvoiceServiceLists();
    void ClearItemLists();
    void ClearInvoiceCustomLists();
    void AddCategory(const QString& category);
    void saveServices();
    void saveItems();
    void saveCustomItems();

    // ---- Editor ---------------------------------------------------------------------
    void cmdServices_Click(int Index);
    void menu();
    void addNew(int panel);
    void modifyItem(int panel);
    void saveEntry(int panel);
    bool checkServiceEntry();
    bool checkItemEntry();
    bool checkCustomEntry();
    void writeServiceRow(int row);
    void writeItemRow(int row);
    void writeCustomRow(int row);
    void deleteItem(int panel);
    void cancelEntry(int panel);
    void EnableEntry(int panel);
    void DisableEntry(int panel);
    void ClearCatalogueEntry(int priceBox);
    void updateRowButtons();
    bool entryOpen() const;
    bool refuseFullList(int panel);
    FlexGrid& gridOf(int panel);
    void grid_Click(int panel);
    // The mouse wheel scrolls this grid from now on.
    void handWheelTo(FlexGrid& grid);
    void txtCharge_LostFocus(int Index);
    void txtCost_LostFocus();

    // ---- Labour rates and the window shell --------------------------------------------
    void LoadLaborRates();
    void SaveLaborRates();
    void ClearLaborBoxes();
    void txtLaborRate_LostFocus(int Index);
    void FocusTabEntry();
    void Image1_Click();
    void tabServices_Click();

    // ---- Building the pages -----------------------------------------------------------
    CommandButton& button(QWidget* page, int index, const QString& caption,
                          const QString& tip, bool enabled);
    void buildServicesPage(QWidget* page);
    void buildItemsPage(QWidget* page);
    void buildCustomPage(QWidget* page);
    void buildLaborPage(QWidget* page);
    void buildInstructionsPage(QWidget* page);
    void wireBoxes();

    // True while a row opened with Modify Item is being edited; tells Save to overwrite
    // the current row instead of appending one. One per panel, so that an Add New on
    // another page cannot turn a Modify into an append.
    std::array<bool, 3> ModifyMode{};
    std::array<bool, 3> m_entryOpen{};
    // The lists are not reloaded while the window goes away: nothing will show them.
    bool m_unloading = false;

    struct Controls {
        TabControl* tabServices = nullptr;
        ControlArray<CommandButton> cmdServices{QStringLiteral("cmdServices")};
        ControlArray<TextBox> txtDescription{QStringLiteral("txtDescription")};
        ControlArray<TextBox> txtCharge{QStringLiteral("txtCharge")};
        ListBox* lstTime = nullptr;
        FlexGrid* fgServices = nullptr;
        FlexGrid* fgItems = nullptr;
        FlexGrid* fgCustom = nullptr;
        ComboBox* cboCategory = nullptr;
        TextBox* txtCost = nullptr;
        TextBox* txtDiscountQty = nullptr;
        TextBox* txtOnHand = nullptr;
        TextBox* txtReorderAmount = nullptr;
        TextBox* txtReorderAt = nullptr;
        CheckBox* ckClearItem = nullptr;
        TextBox* txtCustomDiscItems = nullptr;
        ControlArray<TextBox> txtLabor{QStringLiteral("txtLabor")};
        ControlArray<TextBox> txtLaborRate{QStringLiteral("txtLaborRate")};
        ImageBox* Image1 = nullptr;
        Label* Label7 = nullptr;
    };
    Controls& c() { return controls<Controls>(); }
};

} // namespace orvane
