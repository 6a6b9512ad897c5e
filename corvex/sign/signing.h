#pragma once

#include <map>

#include "sdf/storedfile.h"
#include "sign/cmsbuilder.h"
#include "sign/signaturefield.h"
#include "sign/timestamp.h"

namespace corvex {

inline constexpr char kSignatureFilter[] = "Adobe.PPKLite";

enum class SignatureKind { kApproval, kCertification };

// A document's signature handlers, and the signature that its next save is to make.
class Signing final : public Attachment, private Seal {
 public:
  explicit Signing(Document& document);
  static Signing& Of(const ObjView& view) { return view.document().Attached<Signing>(); }

  int64_t AddHandler(std::shared_ptr<SigningKey> key);
  SigningKey& Handler(int64_t id) const;
  void RemoveHandler(int64_t id);

  // What a signature dictionary says can be set before or after the signature is prepared.
  std::string GetText(const SignatureField& field, const char* key) const;
  void SetText(const SignatureField& field, const char* key, std::string_view text);
  DocumentPermissions GetPermissions(const SignatureField& field) const;
  void SetPermissions(const SignatureField& field, DocumentPermissions permissions);
  void SetTime(const SignatureField& field, const Date& date);
  // After its seed values or its lock have changed.
  void Refresh(const SignatureField& field);

  void PrepareWithKey(const SignatureField& field, SignatureKind kind, std::shared_ptr<const SigningKey> key);
  void PrepareTimestamp(const SignatureField& field, const TimestampAuthority& authority,
                        const VerificationOptions& options);
  // Only reserves the room, for a signature that is made elsewhere.
  void PrepareCustom(const SignatureField& field, SignatureKind kind, std::string_view filter,
                     SubFilter sub_filter, size_t room);
  void Clear(const SignatureField& field);

  // Fixes the bytes of a prepared signature by saving to memory, unless they are fixed and current.
  Bytes CalculateDigest(const SignatureField& field, DigestAlgorithm algorithm);
  // Delivers those bytes with the signature in its room, and nothing else changed.
  void SaveCustom(const SignatureField& field, ByteView signature,
                  const std::function<void(ByteView)>& deliver);

 private:
  using MakeContents = std::function<Bytes(const DigestSource&, const SignatureField&)>;

  struct Waiting {
    // The field is found by its signature dictionary, since a further widget moves it to another object.
    Obj dictionary;
    SignatureKind kind;
    size_t room;
    // Empty for a custom signature.
    MakeContents make_contents;
    bool follows_seed_values = false;
    // Whether a digest has been handed out, and whether a save has overtaken it.
    bool is_digested = false, is_outdated = false;

    // Of the save in progress.
    int64_t marker = 0;
    SignedSpan span{};
    Bytes contents;
  };

  struct Wishes {
    std::map<std::string, std::string> texts;
    std::optional<DocumentPermissions> permissions;
  };

  bool Begin(SaveOptions& options) override;
  void Apply(Bytes& file) override;
  void End() override;

  Obj Prepare(const SignatureField& field, Waiting waiting, std::string_view filter, SubFilter sub_filter);
  std::optional<SignatureField> WaitingField() const;
  bool IsWaiting(const SignatureField& field) const {
    return m_waiting && field.dictionary() == m_waiting->dictionary;
  }
  const Wishes* FindWishes(const SignatureField& field) const;
  Wishes& WishesFor(const SignatureField& field);
  SignedSpan FixedSpan(const SignatureField& field);

  Document& m_document;
  std::map<int64_t, std::shared_ptr<SigningKey>> m_handlers;
  int64_t m_lastHandler = 0;
  // By the field's name, until it is signed.
  std::map<std::string, Wishes> m_wishes;
  std::optional<Waiting> m_waiting;
  // The document's revision when a signature or its room last went into the file.
  std::optional<uint64_t> m_sealedRevision;
};

}  // namespace corvex
