#pragma once

#include "products/zezuridozu/gui/ClassificationPath.h"
#include "products/zezuridozu/gui/TrainingPresenter.h"
#include "util/spam/BayersianSpamAnalyser.h"
#include "util/spam/MessageTokenizer.h"
#include "util/spam/SpamTokenDatabases.h"

namespace products::zezuridozu::gui {

/// ClassificationPath over the program's engine and training dialog. No
/// collaborator is owned; every request keeps its state in locals, so a
/// request may arrive while another waits in the training dialog.
class ClassificationPathImpl : public ClassificationPath {
public:
    ClassificationPathImpl(const util::spam::MessageTokenizer& tokenizer,
                           util::spam::SpamTokenDatabases& databases,
                           const util::spam::BayersianSpamAnalyser& analyser,
                           TrainingPresenter& presenter);

    ClassificationPathImpl(const ClassificationPathImpl&) = delete;
    ClassificationPathImpl& operator=(const ClassificationPathImpl&) = delete;

    std::vector<std::string> tokenizeMessage(std::string_view messageBytes) const override;
    ClassificationOutcome classify(std::string_view messageBytes,
                                   const ClassificationSettings& settings,
                                   WindowHandle parent) override;

private:
    const util::spam::MessageTokenizer& _tokenizer;
    util::spam::SpamTokenDatabases& _databases;
    const util::spam::BayersianSpamAnalyser& _analyser;
    TrainingPresenter& _presenter;
};

}  // namespace products::zezuridozu::gui
