#pragma once

#include <map>
#include <memory>
#include <string>

namespace Kite {

struct ExpPackData;

// The expansion packs' map-screen and comics files per pack level name. A name that is not a
// pack's reads as empty texts.
class ExpPackAddressBook
{
public:
    virtual ~ExpPackAddressBook();

    // Replaces an older record of the key.
    virtual void Add(const std::string& key, const std::string& images, const std::string& design,
                     const std::string& intro, const std::string& outro);
    virtual const std::string& GetImages(const std::string& key) const;
    virtual const std::string& GetDesign(const std::string& key) const;
    virtual const std::string& GetIntro(const std::string& key) const;
    virtual const std::string& GetOutro(const std::string& key) const;

private:
    const ExpPackData* Find(const std::string& key) const;

    std::map<std::string, std::shared_ptr<ExpPackData>> mRecords;
};

} // namespace Kite
