/*
 * Gives each unit test a temporary program folder, lhp, holding kel.ini and, when asked, a
 * generated data set. It also gives a code-list context that stays in scope for the fixture's
 * lifetime and a ScriptedChooser that answers file-choice windows from a queue of actions. The
 * constructor registers the element classes before it generates data, then points the program
 * directory at the folder. The destructor resets the path settings. unit() makes a fresh
 * TLesniCelek that is released through destroy. snapshot records every file's bytes and write
 * time, so a test can show that nothing was written.
 */
#pragma once
// A program folder with kel.ini and a generated data set, a scripted file chooser and a fresh code-list context.
#include "codelists_model/Context.h"
#include "codelists_model/Register.h"
#include "dataset_generator.h"
#include "datasources_picker/Sp_vyhso.h"
#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "forest_base/ELesObec.h"
#include "platform/paths.h"
#include "testsupport/temp_dir.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace lhp::test {

// Answers each choice with the next scripted action on the window's model.
class ScriptedChooser : public datasources::VyhledaniSouboru {
public:
    using Action = std::function<void(datasources::TS_VyhlSoub1Model&)>;
    // The scope member is bound to this chooser from construction until destruction.
    ScriptedChooser() : scope_(*this) {}
    void then(Action a) { actions_.push_back(std::move(a)); }
    // Queues one answer: move the window to the folder, then select it.
    void pick(const std::string& folder)
    {
        then([folder](datasources::TS_VyhlSoub1Model& m) {
            m.ZmenAdresar(folder);
            m.Vybrat(folder);
        });
    }
    // Every request is recorded before it is answered, so a test can check the title, mask and
    // start folder even when the window is left. An empty queue leaves the window through Opustit.
    void vyber(datasources::TS_VyhlSoub1Model& model) override
    {
        requests.push_back(model.Pozadavek());
        if (actions_.empty()) {
            model.Opustit();
            return;
        }
        // The action is taken off the queue before it runs, so each action answers exactly one
        // request.
        Action a = std::move(actions_.front());
        actions_.pop_front();
        a(model);
    }
    std::vector<datasources::PozadavekVyhledani> requests;

private:
    std::deque<Action> actions_;
    datasources::ScopedVyhledaniSouboru scope_;
};

struct UnitDeleter {
    // Elements are released through destroy, not delete.
    void operator()(TElement* e) const { destroy(e); }
};

struct UnitFixture {
    TempDir dir;
    // root is built from dir, so dir must be declared first.
    std::filesystem::path root = dir.path() / "lhp";
    codelists::CodeListContext context;
    // Declared after context, so it is built with a finished context and ends before the context
    // does.
    codelists::ScopedCodeListContext contextScope{context};
    ScriptedChooser chooser;

    explicit UnitFixture(bool makeData = true, const tools::DatasetOptions& options = {})
    {
        // Classes are registered before the data set is generated and before any unit is made.
        registerForestBaseClasses();
        registerForestClasses();
        codelists::registerCodeListClasses();
        datasources::registerDataSourceClasses();
        std::filesystem::create_directories(root);
        if (makeData) tools::makeDataset(root, options);
        // kel.ini and every folder the unit derives from the program folder resolve under root
        // from here on.
        paths::setProgramDir(root);
        writeKel("[DATABASE]\r\nMEVRA=x\r\n[Monitor]\r\nSirokouhly=ANO\r\n");
    }
    // Resets the path settings so the next fixture starts from defaults.
    ~UnitFixture() { paths::resetSettings(); }

    void writeKel(const std::string& text) const { dir.writeFile("lhp/kel.ini", text); }
    std::string kel() const { return TempDir::readFile(root / "kel.ini"); }
    // The generated data set's ZDROJ folder, in the form the unit and the chooser use.
    std::string zdroj() const { return paths::fromNative(root / "ZDROJ"); }
    std::unique_ptr<datasources::TLesniCelek, UnitDeleter> unit() const
    {
        return std::unique_ptr<datasources::TLesniCelek, UnitDeleter>(new datasources::TLesniCelek());
    }

    // Every file under the program folder with its bytes and time.
    std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> snapshot() const
    {
        std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
            if (e.is_regular_file()) files[e.path().string()] = {TempDir::readFile(e.path()), e.last_write_time()};
        }
        return files;
    }
};

} // namespace lhp::test
