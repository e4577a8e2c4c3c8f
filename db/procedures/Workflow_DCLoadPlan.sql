-- Records that a centre's load plan of a day went over its calendar's limit and was confirmed.
CREATE PROCEDURE Workflow_DCLoadPlan @dc_code, @plan_date date, @source, @wf_text AS
INSERT INTO DC_Workflow (DC_Code, Plan_Date, WF_Source, WF_Text, Z_Creator, Z_last_upd)
VALUES (@dc_code, @plan_date, @source, @wf_text, sUser_sName(), getdate());
