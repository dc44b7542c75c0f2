;;; scenario.el --- testi di uno scenario: modo, codifica e `scenario lsp' con eglot  -*- lexical-binding: t -*-

;; Il testo della linea NOME_linea.txt e il testo del treno NOME_NUMERO-.txt:
;; un modo con colori semplici, letti e scritti in Windows-1252 con fine riga
;; CR LF come li scrive il pacchetto, e il server `scenario lsp' per eglot.
;;
;;   (load "/percorso/editors/emacs/scenario.el")
;;   (setq scenario-eseguibile "/percorso/scenario")  ; se non è nel PATH
;;   (add-hook 'scenario-mode-hook #'eglot-ensure)

;;; Code:

(defgroup scenario nil
  "Testi di uno scenario."
  :group 'languages)

(defcustom scenario-eseguibile "scenario"
  "Lo strumento `scenario' che eglot avvia come `scenario lsp'."
  :type 'string)

(defconst scenario--testi "\\(?:_linea\\|-\\)\\.txt\\'"
  "I nomi dei testi di uno scenario.")

(defconst scenario--colori
  '(;; [sezione]
    ("^[ \t]*\\(\\[[^]\r\n]*\\]\\)" 1 font-lock-function-name-face)
    ;; La parola chiave: il primo campo, se non è un numero.
    ("^[ \t]*\\([^][0-9,+. \t\r\n-][^,\r\n]*?\\)[ \t]*\\(?:,\\|\r?$\\)"
     1 font-lock-keyword-face)
    ("\\_<[-+]?[0-9]+\\(?:\\.[0-9]+\\)?\\_>" . font-lock-constant-face)))

;;;###autoload
(define-derived-mode scenario-mode prog-mode "Scenario"
  "Modo dei testi di uno scenario (linea e treno)."
  (setq-local font-lock-defaults '(scenario--colori))
  (setq-local comment-start nil))

;;;###autoload
(add-to-list 'auto-mode-alist (cons scenario--testi #'scenario-mode))

;; Il pacchetto legge byte Windows-1252 e righe CR LF; come file di testo
;; Emacs ne indovinerebbe un'altra codifica alla prima lettera accentata.
;;;###autoload
(modify-coding-system-alist 'file scenario--testi 'windows-1252-dos)

;; Una funzione e non una lista: `scenario-eseguibile' vale quando il
;; server parte, anche se impostato dopo il caricamento.
(with-eval-after-load 'eglot
  (add-to-list 'eglot-server-programs
               `(scenario-mode . ,(lambda (&rest _) (list scenario-eseguibile "lsp")))))

(provide 'scenario)
;;; scenario.el ends here
