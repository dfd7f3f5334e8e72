#pragma once
// The main window: the notebook in which the user walks through one forest management unit level by level. Its
// entry controls are built in code from one table, each bound by name to a published property of the element of
// its level; the display binds them to the current chain of the loaded unit.
#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "datasources_unit/LesniCelek.h"
#include "framework/MainTool.h"
#include "ui/CiselnikyRur.h"
#include "ui/CompartmentSwitch.h"
#include "ui/MainWindowSettings.h"
#include "ui_gui/BoundForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace lhp {

class TLHC;
class TOddeleni;
class TStringGridMujJednoPole;
class TStringGridMuj;
class TComboBoxCiselnik;
class TComboBoxMujName;
class TComboBoxMujOdd;
class LesniCelekStore;

class TMainForm : public QMainWindow, public BoundForm, public TPersistent {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    WeakRef<TOldMainTool> MainTool;
    // Set to false by the main tool.
    bool MainToolFlag = true;

    // 0: every refresh runs the display; 1: the window only repaints itself.
    static int& DisplayMode();
    // Called with each ordinal of the numbered construction group before its step runs (a test raises from it).
    static std::function<void(const std::string& ordinal)>& ConstructionStepHook();
    // The start: run once, when the window is first shown, before it appears: what the start asks or says stands
    // alone on the screen, and the window shows the opened unit from its first paint. A start that closes the window
    // leaves it unshown.
    static void setStartSequence(std::function<void(TMainForm&)> start);
    // True once the window has closed (also when its start closed it before it appeared).
    bool isClosed() const { return closed_; }
    // "Pim 20" and the program's two-digit major version: the caption of a window without a unit and the title of
    // the program's message boxes.
    static std::string ProgramTitle();

    // The loaded unit (owned by the object model); none until the start opens one.
    void setUnit(datasources::TLesniCelek* unit);
    datasources::TLesniCelek* unit() const { return unit_.get(); }

    // The widget repaint, then the display unless the display mode is 1.
    void Repaint();
    void ZobrazAktualni();
    // The nature-protection dialog for the current stand group; the group is marked edited when its text changed.
    void OchranaPrirodySkupiny();
    // The copy dialog for the current stand group (or the current stand); the record is shown again after a copy.
    void Kopiruj(bool skupina);
    // The header-and-settings dialog: the settings handed in and taken back, then the header saved or reloaded.
    void HlavickaANastaveni();
    // Deletes the compartment from the data source and makes the neighbouring entry of the compartment list
    // current (none when the list is empty or that entry cannot be loaded). The caller shows the record.
    void OdeberOddeleni(TOddeleni& compartment);
    // Adds an empty damage row ("0") to the current species row (a message when it has one or there is none).
    void PridejPoskozeni();
    // Fits the damage grid's height to its rows, keeping its bottom within the species grid.
    void UpravVyskuPoskozeni();

    // Adding a compartment: the current one saved first (asking as PtatSeNaUkladani says), a compartment 0 made
    // from the current one's last levels, written at once and read again. True when a compartment was added.
    bool PridejOddeleni();
    // The number typed into StGrm1ODD (the text remembered on entering it is the old one): a free number rewrites
    // the compartment's row at once, a listed one saves this compartment and shows that one.
    void PrecislujOddeleni();
    // The select-cell of the species grid: a cell of the damage column shows the damage rows of its row over the
    // grid and is refused. False refuses the selection.
    bool UkazPoskozeni(int column, int row);
    // The four in-place code-list editors over their grid's current cell.
    void UkazCobGEN_KLAS();
    void UkazCobIMISE();
    void UkazCobZVL_STATUT();
    void UkazCobPOSKOZ_D();
    // The one save of the current compartment: the entry methods from the marks, then the data source; a failure
    // (an exception too) reported as the save's failure. False when it was not saved.
    bool UlozAktualniOddeleni();
    // Where the actions popup opens: the window's frame position plus the button's place and height and 20.
    QPoint popupMenu1Point() const;
    // A main-window command of the flattened row presenter; false, and said naming `name`, when no presenter ran it
    // (there is no loaded unit to work on).
    bool spustPrikaz(const std::string& property, const std::string& name);
    // Button8 ("Barva"): the mark of the field left last switched between entered and yellow.
    void PrepniBarvuPosledniho();
    void ButUlOddClick();
    // The customer edition's data generator over the dBASE table of that path (ODDELENI, DILEC, POROST, KATS, TVL,
    // MANAGEMENT, ZONA): the compartments, sub-compartments and stands it names, one compartment after another.
    void VygenerujData(const std::string& table);

    QWidget* Panel1() const { return panel_; }
    // A control, label or button by its object name; none for an unknown name.
    QWidget* control(const std::string& name) const;
    TStringGridMujJednoPole* field(const std::string& name) const;
    TStringGridMuj* grid(const std::string& name) const;
    // A code-list combo over a field. Every code-list combo and in-place editor filled at construction carries the
    // dynamic property "zdroj": its table as configured and the columns read, "<path> (<text>[ / <key>])".
    TComboBoxCiselnik* combo(const std::string& name) const;
    TComboBoxMujName* nameSelector(const std::string& name) const;
    TComboBoxMujOdd* compartmentSelector() const { return cobODD_; }
    // The caption label of a control ("Lbl" + its name).
    QLabel* label(const std::string& controlName) const;
    QLineEdit* Edit1() const { return edit1_; }

    // The names of the run-time controls of one kind, in creation order.
    std::vector<std::string> fieldNames() const;
    std::vector<std::string> gridNames() const;
    std::vector<std::string> comboNames() const;
    std::vector<std::string> editorNames() const;
    std::vector<std::string> selectorNames() const;

    bool wideLayout() const { return wide_; }
    double aspectRatio() const { return aspect_; }
    int creationWidth() const { return creationWidth_; }
    // While on, a change of the window's height rescales everything inside it and keeps the aspect ratio.
    bool scaleOnResize() const { return scaleOnResize_; }
    void setScaleOnResize(bool on) { scaleOnResize_ = on; }
    // The left positions the edition rules move controls to.
    const std::map<std::string, int, std::less<>>& alternativeLefts() const { return altLeft_; }
    // Scales the window's contents by M / D: places, sizes and fonts, then what the controls keep of their size.
    void ZmenVelikostiPrvku(int M, int D);

    // BoundForm
    QWidget* formWidget() override { return this; }
    QList<QObject*> components() const override { return components_; }
    void refreshForm() override { Repaint(); }
    void controlLeft(QWidget* control) override;
    void valueStored(QWidget* control) override;
    QWidget* lastLeftControl() const { return lastLeft_; }
    // The stand group's designation, area, forest type and selector while the stand has no stand group.
    bool keepsHidden(const QWidget* control) const override;

    // Navigation: the page keys and the eight moves; the selectors' change handling.
    void FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void DalsiSkupina();
    void PredchoziSkupina();
    void DalsiPorost();
    void PredchoziPorost();
    void DalsiDilec();
    void PredchoziDilec();
    bool DalsiOddeleni();
    bool PredchoziOddeleni();
    void ComboBox3Change();
    void ComboBox2Change();
    // "Vlož porost do dílce": a new stand before the current one, the stands after it re-lettered.
    void VlozPorost();
    void ComboBox1Change();
    // The three ways of leaving the current compartment: a page-key move to another compartment, a selector whose
    // change saves (the save switch), the close. They differ in the question's wording, whether it is always asked
    // and the failure message; the save itself is one.
    enum class OdchodZOddeleni { Presun, Vyber, Zavreni };
    // With changes present: asks (a move between compartments always, the others as PtatSeNaUkladani says), sets
    // the entry methods from the marks and saves; a failed save is reported. No changes count as saved.
    U_ZobrComb::SaveResult UlozOddeleniPriOdchodu(OdchodZOddeleni jak);
    // UkladatNaDiskPo: which selector changes save or reload the compartment ("Oddeleni" by default).
    void setSaveSwitch(const std::string& ukladatNaDiskPo);

    // The working switches read at start and written back at close.
    MainWindowSwitches& Switches() { return switches_; }
    // Reads the switches of kel.ini and hands them to the controls' settings.
    void NactiPrepinace();
    // The close sequence runs only after a start that opened the unit.
    void setCloseHandling(bool attached) { closeHandling_ = attached; }
    // Places the start found it cannot write, said once then: data that cannot be written are marked in the
    // caption and get no sharing entry; settings that cannot be written are not written again at close.
    // Data the program cannot save (a folder that cannot be written, a kind it only reads): the caption says so,
    // nothing asks to save them, and the save command gives `duvod` (why nothing is saved) instead.
    void setDataJenProCteni(bool on, std::string duvod = {})
    {
        dataJenProCteni_ = on;
        duvodJenProCteni_ = std::move(duvod);
    }
    bool DataJenProCteni() const { return dataJenProCteni_; }
    const std::string& DuvodJenProCteni() const { return duvodJenProCteni_; }
    void setNastaveniJenProCteni(bool on) { nastaveniJenProCteni_ = on; }
    // The position of the last run (RUR.INI) made current, down to the stand group.
    void NavratNaPosledniPozici(const LastPosition& position);

    // Hidden developer buttons.
    void ButLadenClick();
    void Button3Click();
    void Button5Click();
    void Button2Click();
    // The unit's code-list container filled again from the data module's RUR tables.
    void Button4Click();
    // The data set's backup into the folder the user picks; the window moves aside while it runs.
    void ButZalohClick();
    // Where the code-list popup opens on the screen, below its button.
    QPoint BodPopupuCisRUR() const;
    // One item of the code-list popup: its tables prepared, its form shown, its tables closed after it.
    void CisRURPolozka(ciselnikyrur::Polozka polozka);

signals:
    // The window has closed: the program ends.
    void closed();
    // The start sequence has ended (whether it opened a unit or closed the window).
    void startEnded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void setVisible(bool visible) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void attachRecordHandlers();
    // The record dialogs' commands and the fields that open them.
    void attachDialogHandlers();
    // Every grid, once left, has the window show again the values its changes altered elsewhere.
    void attachDerivedRefresh();
    // The fields whose shown text is no longer their element's value (a sum or area the last change altered)
    // read it again; a field still holding typed text keeps it.
    void ObnovOdvozene();
    void attachGrid(const char* name, int grid);
    void attachKeyField(const char* name, int level);
    void connectButton(const char* name, std::function<void()> run);
    void zamer(const char* name);
    void ukazEditor(const char* editor, const char* grid, bool thirdOfGrid);
    void prepniNavrh(int which);
    void pridejPr(int level);
    std::string oddPriVstupu_;  // StGrm1ODD's text without blanks, remembered on entering it
    bool vstupMrizky_ = false;  // a grid's enter handling runs
    void buildDesignParts();
    void buildControls();
    void buildGroup(int first, int last);
    void buildField(int row);
    void buildCombo(int row);
    void buildSelector(int row);
    void buildGrid(int row);
    void buildEditor(int row);
    QLabel* makeLabel(const std::string& controlName, std::string_view text, int top);
    void placeBelowLabel(QWidget* control, QLabel* label, int top);
    void centreLabel(QLabel* label, QWidget* over);
    QPushButton* makeButton(QWidget* parent, const char* name, std::string_view caption, int left, int top, int width,
                            int height, bool visible = true);
    void placeButtons();
    void fillCombo(TComboBoxCiselnik& combo, int row);
    void NastavMaxLeft(TComboBoxCiselnik& combo, int windowWidth);
    void applyWideLayoutFirstHalf();
    void applyWideLayoutSecondHalf();
    void scaleContents(int M, int D, int windowWidth);
    void fitTexts();
    bool displayed_ = false;  // the display has run: it decides which labels show
    // A command of the row presenter with no loaded unit to work on says so, naming the command.
    void bezCelku(const std::string& name);
    void bindField(const char* name, class TObecnyLesniPrvek* element);
    void bindGrid(const char* name, class TLesniMnozina* set);
    void showControl(const char* name, bool visible);
    void setVisibleIf(const char* name, bool visible);
    void listIn(const char* selector, class TLesniMnozina* set);
    void listCompartments();
    void runDisplay();
    void umistiPoskozeni(class TDrevina* drevina, bool dubrin);
    class TLHC* lhc() const;
    void selectThrough(const char* selector, class TLesniMnozina* set, class TElement* element);
    bool sousedniOddeleni(int step);
    bool selectorSaves(int level) const;
    void selectorChange(int level);

    QWidget* client_ = nullptr;
    QWidget* panel_ = nullptr;
    QLineEdit* edit1_ = nullptr;
    TComboBoxMujOdd* cobODD_ = nullptr;
    std::unique_ptr<LesniCelekStore> store_;
    QMenu* popupMenu1_ = nullptr;
    QMenu* popupCisRUR_ = nullptr;
    QList<QObject*> components_;
    std::map<std::string, QWidget*, std::less<>> byName_;
    std::vector<std::string> fieldNames_, gridNames_, comboNames_, editorNames_, selectorNames_;
    WeakRef<datasources::TLesniCelek> unit_;
    QWidget* lastLeft_ = nullptr;
    bool wide_ = false;
    bool scaleOnResize_ = true;
    bool resizing_ = false;  // the window's own resize after a rescaling
    double aspect_ = 0;
    int creationWidth_ = 0;
    std::map<std::string, int, std::less<>> altLeft_;
    std::string ordinal_;
    // Records the next ordinal while the numbered group is built.
    std::function<void()> step_;
    void step()
    {
        if (step_) step_();
    }
    bool displaying_ = false;
    bool bezSkupiny_ = false;  // the stand shown has no stand group
    bool displayAgain_ = false;
    bool pocJehlDone_ = false;
    bool startRun_ = false;
    bool closed_ = false;
    std::string ukladatNaDiskPo_ = "Oddeleni";
    MainWindowSwitches switches_;
    bool closeHandling_ = false;
    bool dataJenProCteni_ = false;
    std::string duvodJenProCteni_;
    bool nastaveniJenProCteni_ = false;
    // The close sequence; false when the user kept the window open.
    bool FormClose();
};

} // namespace lhp
