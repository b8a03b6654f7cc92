#!/usr/bin/env node
// Decodes TC strings with the IAB Tech Lab's own library, so that the game's tests can
// hold the sandbox consent platform's strings against the framework's reference
// decoder. Reads a JSON array of strings from the file named first; writes a JSON
// array of the same length: the decoded fields of each string (ids as sorted arrays,
// times in deciseconds), or { "error": text } for a string the library refuses.
'use strict';

const fs = require('fs');
const { TCString } = require('@iabtechlabtcf/core');

function ids(vector) {
  const out = [];
  vector.forEach((on, id) => {
    if (on) out.push(id);
  });
  return out.sort((a, b) => a - b);
}

function decode(text) {
  try {
    const m = TCString.decode(text);
    return {
      version: m.version,
      created: Math.round(m.created.getTime() / 100),
      lastUpdated: Math.round(m.lastUpdated.getTime() / 100),
      cmpId: m.cmpId,
      cmpVersion: m.cmpVersion,
      consentScreen: m.consentScreen,
      consentLanguage: m.consentLanguage,
      vendorListVersion: m.vendorListVersion,
      policyVersion: m.policyVersion,
      isServiceSpecific: m.isServiceSpecific,
      useNonStandardTexts: m.useNonStandardTexts,
      specialFeatureOptins: ids(m.specialFeatureOptins),
      purposeConsents: ids(m.purposeConsents),
      purposeLegitimateInterests: ids(m.purposeLegitimateInterests),
      purposeOneTreatment: m.purposeOneTreatment,
      publisherCountryCode: m.publisherCountryCode,
      vendorConsents: ids(m.vendorConsents),
      vendorLegitimateInterests: ids(m.vendorLegitimateInterests),
      publisherRestrictions: m.publisherRestrictions.numRestrictions,
      vendorsDisclosed: ids(m.vendorsDisclosed),
    };
  } catch (e) {
    return { error: String(e && e.message ? e.message : e) };
  }
}

if (process.argv.length !== 3) {
  process.stderr.write('usage: decode.js STRINGS.json\n');
  process.exit(2);
}
const strings = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
if (!Array.isArray(strings) || !strings.every((s) => typeof s === 'string')) {
  process.stderr.write('decode.js: the file must hold a JSON array of strings\n');
  process.exit(2);
}
process.stdout.write(JSON.stringify(strings.map(decode)) + '\n');
